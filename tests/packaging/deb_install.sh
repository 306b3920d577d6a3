#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Runs inside a freshly made Debian root, in /srv, which holds the package
# named as its argument (scripts/test-deb-install.sh puts them there):
# installs the package as a user would, runs both programs, purges it and
# checks that the system is as it was before.
set -euo pipefail
cd /srv
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
deb=/srv/${1:?usage: deb_install.sh PACKAGE.deb}
[[ -f $deb ]] || fail "no package $deb"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# An up-to-date system, as a user's is: updates that the package's
# dependencies would otherwise bring in are not undone by removing it.
apt-get upgrade -y -qq >/dev/null

# What apt would bring in for the package on this clean system, with
# Debian's default of installing recommended packages and without it.
for recommends in --install-recommends --no-install-recommends; do
  plan=$(apt-get install --assume-no "$recommends" "$deb" 2>&1 || true)
  grep -q 'newly installed' <<<"$plan" || fail "apt cannot install the package here:"$'\n'"$plan"
  echo "apt-get install $recommends ./$(basename "$deb") on a clean system:"
  grep -E 'newly installed|^Need to get|^After this operation' <<<"$plan" | sed 's/^/  /'
done
apt-get install --assume-no --no-install-recommends "$deb" 2>&1 |
  sed -n '/NEW packages will be installed/,/newly installed/p' || true
# Why an init system comes with a calculator: the chain of dependencies that
# brings systemd-sysv, from the package down, as apt resolves it.
apt-get install -s -o Debug::pkgDepCache::AutoInstall=1 "$deb" 2>&1 |
  awk '/^ *Installing / { match($0, /^ */); depth = RLENGTH; line[depth] = $0
         for (d in line) if (d + 0 > depth) delete line[d] }
       /^ *Installing systemd-sysv[: ]/ { for (d = 0; d <= depth; d++) if (d in line) print line[d]; exit }' |
  sed 's/^/  /' | grep . && echo "  (above: how systemd-sysv comes with the package)" || true

# The test's own tools, installed before the package so that they are part
# of the system it is compared with: a virtual X display and a window finder.
apt-get install -y -qq --no-install-recommends xvfb xauth xdotool >/dev/null

# The system before: installed packages and every file outside the scratch,
# cache and log places.
snapshot() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Version}\n' | sort
  find / -xdev \( -path /srv -o -path /tmp -o -path /proc -o -path /sys -o -path /dev \
    -o -path /run -o -path /var/cache -o -path /var/log -o -path /var/lib/apt/lists \
    -o -path /root/.cache \) -prune -o -print | sort
}
snapshot >/srv/before.txt

apt-get install -y -qq "$deb" >/dev/null
dpkg-query -W -f='${db:Status-Abbrev}\n' velmora | grep -q '^ii' || fail "velmora is not installed"

expected=$'ANG = 36.869897645844\nH = 5'
output=$(velmora-solve ang-h O=3 A=4) || fail "velmora-solve ang-h O=3 A=4 exited with $?"
[[ $output == "$expected" ]] || fail "velmora-solve ang-h O=3 A=4 printed [$output], expected [$expected]"
echo "velmora-solve ang-h O=3 A=4: ok"
version=$(dpkg-query -W -f='${Version}' velmora)
[[ $(velmora-solve --version) == "velmora-solve ${version%-*}" ]] ||
  fail "velmora-solve --version printed '$(velmora-solve --version)' for package $version"

# The window program on a virtual display: it must show its window and end
# with status 0 on SIGTERM, as at log-off.
cat >/srv/window.sh <<'EOF'
set -u
velmora 2>/srv/velmora.err &
pid=$!
# Polled for up to 60 s, generous for a machine that runs a build beside it.
deadline=$((SECONDS + 60))
while :; do
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
  [[ -n $window ]] && break
  kill -0 "$pid" 2>/dev/null || break
  ((SECONDS < deadline)) || break
  sleep 0.2 # the polling interval
done
if [[ -z ${window:-} ]]; then
  echo "velmora showed no window within 60 s" >&2
  cat /srv/velmora.err >&2
  kill -9 "$pid" 2>/dev/null
  exit 1
fi
echo "velmora window: $(xdotool getwindowname "$window")"
kill -TERM "$pid"
wait "$pid"
status=$?
[[ $status == 0 ]] || { echo "velmora ended with $status on SIGTERM" >&2; cat /srv/velmora.err >&2; exit 1; }
EOF
# From a display number of its own: other roots on this machine may have X
# servers too, and their sockets' abstract names are shared.
xvfb-run -a -n $((1000 + $(od -An -N2 -tu2 /dev/urandom) % 8000)) \
  -s "-screen 0 1280x1024x24 -noreset" bash /srv/window.sh || fail "the window program did not run"
echo "velmora on Xvfb: ok"

apt-get purge -y -qq velmora >/dev/null
apt-get autoremove --purge -y -qq >/dev/null

# What autoremove left of what the package brought. apt keeps, by its own
# rules, a package marked Protected (systemd-sysv on Debian 13, which Qt's
# recommended packages bring through D-Bus) with everything it depends on,
# recommends or suggests; whatever an installed package recommends or
# suggests (ca-certificates, which apt recommends); and every installed
# alternative of an installed package's dependency (adduser, for apt's
# "base-passwd | adduser"). Such packages may be left, provided that none was
# marked as installed by hand and none is named by the package itself; the
# test then purges them by name, as an administrator would, and everything
# else must be as before.
packages() { dpkg-query -W -f='${Package}\n' | sort; }
grep -oP '^ii +\K\S+' /srv/before.txt | sort >/srv/packages-before.txt
left=$(comm -13 /srv/packages-before.txt <(packages))
if [[ -n $left ]]; then
  echo "kept by apt after autoremove ($(wc -w <<<"$left") packages):" $left
  manual=$(apt-mark showmanual $left)
  [[ -z $manual ]] || fail "purging velmora left packages marked as installed by hand: $manual"
  named=$(dpkg-deb -f "$deb" Pre-Depends Depends Recommends Suggests | grep -oP '[a-z0-9][a-z0-9.+-]+' | sort -u)
  ours=$(comm -12 <(echo "$left") <(echo "$named"))
  [[ -z $ours ]] || fail "apt keeps packages that velmora itself names: $ours"
  protected=$(dpkg-query -W -f='${Package} ${Protected}${Important}${Essential}\n' $left | awk '/yes/ { print $1 }')
  [[ -z $protected ]] || echo "of which protected:" $protected
  apt-get purge -y -qq --allow-remove-essential $left >/dev/null
fi

snapshot >/srv/after.txt
# With its recommended packages Qt brings systemd and D-Bus, whose maintainer
# scripts, run for the first time, set up the system's own state: the
# machine id, the tmpfiles entries (the locale and console links in /etc),
# backups of the user database. Debian keeps that state when they are
# removed; it is the system's, not a remnant of the package, so it is left
# out of the comparison (and shown).
system_state='^(/etc/machine-id|/etc/mtab|/etc/default/locale|/etc/vconsole\.conf|/etc/(g?shadow|passwd|group|subuid|subgid)-|/root/\.ssh|/var/lib/private|/var/lib/systemd/.*|/var/lib/dpkg/statoverride(-old)?)$'
grep -E "$system_state" <(comm -13 /srv/before.txt /srv/after.txt) | sed 's/^/system state (allowed): /' || true
if grep -n velmora /srv/after.txt; then
  fail "paths of velmora are left after purging it (above)"
fi
if ! diff -u <(grep -Ev "$system_state" /srv/before.txt) <(grep -Ev "$system_state" /srv/after.txt); then
  fail "purging velmora and autoremove left the system changed (above)"
fi
done_what="apt-get purge velmora; apt-get autoremove --purge"
[[ -z $left ]] || done_what+="; apt-get purge of the packages apt kept"
echo "$done_what: the system is as before"
