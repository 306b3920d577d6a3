#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Runs one batch of generated cases through two velmora-solve command lines
# and checks that their answers are byte-identical, failures and error lines
# included; on a difference it shows the first lines that differ.
#
#   same_batch_output.sh PYTHON MAKE_CASES COUNT FIRST_COMMAND... -- SECOND_COMMAND...
#
# A first program that is not there is a skip (exit 77) where CI is not set:
# it comes from another build, which may not have been made.
set -uo pipefail

python=$1 make_cases=$2 count=$3
shift 3
first=()
while (($#)) && [[ $1 != -- ]]; do
    first+=("$1")
    shift
done
shift
second=("$@")

if [[ ! -x ${first[0]} ]]; then
    if [[ -n ${CI-} ]]; then
        echo "${first[0]} is not built" >&2
        exit 1
    fi
    echo "SKIP: ${first[0]} is not built" >&2
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$python" "$make_cases" "$count" >"$work/cases" || exit 1
"${first[@]}" <"$work/cases" >"$work/first" || { echo "${first[*]}: exit $?" >&2; exit 1; }
"${second[@]}" <"$work/cases" >"$work/second" || { echo "${second[*]}: exit $?" >&2; exit 1; }

lines=$(wc -l <"$work/first")
if ((lines != count)); then
    echo "${first[*]}: $lines answers to $count cases" >&2
    exit 1
fi
if ! cmp -s "$work/first" "$work/second"; then
    echo "the answers differ (< ${first[*]}, > ${second[*]}):" >&2
    diff "$work/first" "$work/second" | head -20 >&2
    exit 1
fi
echo "$count cases, the same $(sha256sum <"$work/first" | cut -d' ' -f1) from both"
