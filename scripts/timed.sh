# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Sourced by the scripts that make up CI's run (bash): what each step costs.
#
#   timed WHAT COMMAND [ARG...]
#
# runs COMMAND (a program or a shell function) and prints, as it ends, its
# wall time and the processor time that it and every process it waited for
# took, user and system, so that a step's cost can be told from its waits:
#
#   setup: build: 512 s, processor 980 s (user 930, system 50)
#   setup: test suite: failed (exit 8) after 301 s, processor 240 s (user 210, system 30)
#
# The lines start with TIMED_PREFIX (the script's name unless set). The
# step's own status is returned: called where a failure is handled
# (`timed ... || status=$?`), bash runs the step without `set -e`, so only
# the return carries the failure out.
timed() {
  local what=$1 start=$SECONDS status=0 record processor
  shift
  record=$(mktemp)
  (
    step=0
    "$@" || step=$?
    # The children's times: every process of the step, waited for.
    times >"$record"
    exit "$step"
  ) || status=$?
  processor=$(timed_processor <"$record")
  rm -f "$record"
  local prefix=${TIMED_PREFIX:-$(basename "$0" .sh)}
  if ((status == 0)); then
    echo "$prefix: $what: $((SECONDS - start)) s, $processor"
  else
    echo "$prefix: $what: failed (exit $status) after $((SECONDS - start)) s, $processor"
  fi
  return "$status"
}

# The second line of `times` ("12m3.400s 0m5.210s", children's user and
# system time; the decimal mark is the locale's) as
# "processor 728 s (user 723, system 5)".
timed_processor() {
  LC_ALL=C awk 'NR == 2 {
    gsub(",", ".")
    split($1, u, /[ms]/)
    split($2, s, /[ms]/)
    in_user = u[1] * 60 + u[2]
    in_system = s[1] * 60 + s[2]
    printf "processor %.0f s (user %.0f, system %.0f)\n", in_user + in_system, in_user, in_system
  }'
}
