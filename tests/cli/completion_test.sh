#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Runs the bash completion of velmora-solve on typed command lines and checks
# what it offers, in order, and whether the cursor stays after the word.
#
#   completion_test.sh COMPLETION_FILE VELMORA_SOLVE "MODELS"
#
# MODELS: the arithmetic models the command holds, as CMake lists them
# ("x87;portable").
set -uo pipefail

completion=$1
program=$2
models=${3//;/ }

# shellcheck source=/dev/null
source "$completion" || exit 1

registered=$(complete -p velmora-solve)
if [[ $registered != *"-o nosort"* || $registered != *"-F _velmora_solve"* ]]; then
    echo "velmora-solve is registered as: $registered" >&2
    exit 1
fi

# compopt works only while readline runs a completion; record what is asked.
compopt() { options+=" $*"; }

failures=0
errors_file=$(mktemp)
trap 'rm -f "$errors_file"' EXIT
# expect LINE OFFERED [nospace]: LINE is typed up to the cursor.
expect() {
    local line=$1 expected=$2 expected_options=${3:-}
    COMP_LINE=$line
    COMP_POINT=${#line}
    options=
    _velmora_solve "$program" >/dev/null 2>"$errors_file"
    local offered="${COMPREPLY[*]}" errors
    errors=$(<"$errors_file")
    options=${options# }
    if [[ $offered != "$expected" || $options != "$expected_options" || -n $errors ]]; then
        printf '[%s]\n  offered [%s] (%s)\n  expected [%s] (%s)\n  stderr [%s]\n' "$line" \
            "$offered" "$options" "$expected" "$expected_options" "$errors" >&2
        failures=$((failures + 1))
    fi
}

all_options="--separator --arithmetic --batch --help --version --list-operations"
expect "velmora-solve " "ang a o h ang-h ang-o ang-a h-o h-a a-o $all_options"
expect "velmora-solve an" "ang ang-h ang-o ang-a"
expect "velmora-solve --" "$all_options"
expect "velmora-solve --separator , " "ang a o h ang-h ang-o ang-a h-o h-a a-o $all_options"
# Inputs in the operation's reading order, without those given.
expect "velmora-solve h " "O= Ang= A=" "-o nospace"
expect "velmora-solve h O=3 " "Ang= A=" "-o nospace"
expect "velmora-solve h O=3 A" "Ang= A=" "-o nospace"
expect "velmora-solve h O=3 An" "Ang=" "-o nospace"
expect "velmora-solve	a-o  Ang=30 " "H=" "-o nospace"
expect "velmora-solve --separator , ang-h A=4,5 " "O=" "-o nospace"
expect "velmora-solve h-o A=1 Ang= " "" ""
# Nothing where a text, a separator or nothing at all is to come.
expect "velmora-solve h O=" ""
expect "velmora-solve h O=3" ""
expect "velmora-solve ang-h O=3 A=4 " ""
expect "velmora-solve h Q" ""
expect "velmora-solve --separator " ""
# The models the command accepts, and after one the operations again.
expect "velmora-solve --arithmetic " "$models"
expect "velmora-solve --arithmetic p" "portable"
expect "velmora-solve --separator , --arithmetic portable an" "ang ang-h ang-o ang-a"
expect "velmora-solve --arithmetic portable h O=3 " "Ang= A=" "-o nospace"
expect "velmora-solve --batch " ""
expect "velmora-solve nope " ""

# Without the program there is nothing to offer, and nothing to complain of.
program=/nonexistent/velmora-solve
expect "velmora-solve " ""
expect "velmora-solve h " ""
expect "velmora-solve --arithmetic " ""

((failures == 0)) || exit 1
echo "velmora-solve completion: every case as expected"
