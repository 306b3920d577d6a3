#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Writes COUNT random cases for `velmora-solve --batch` to standard output,
one JSON line each: every operation in turn with numbers as users type them
(integers, decimals, exponents, angles in degrees), one line in ten with
texts that are no number and one in twenty-five not a case at all. The same
seed gives the same cases, so that two builds can be timed on one input:

    bench/make-batch-cases.py 100000 > cases.jsonl
    time build/src/cli/velmora-solve --batch < cases.jsonl > /dev/null
"""
import json
import random
import sys

OPERATIONS = {
    "ang": ["H", "A", "O"],
    "a": ["H", "Ang", "O"],
    "o": ["H", "Ang", "A"],
    "h": ["O", "Ang", "A"],
    "ang-h": ["O", "A"],
    "ang-o": ["H", "A"],
    "ang-a": ["H", "O"],
    "h-o": ["A", "Ang"],
    "h-a": ["O", "Ang"],
    "a-o": ["H", "Ang"],
}


def number(rng: random.Random, quantity: str) -> str:
    if quantity == "Ang":
        return rng.choice([f"{rng.uniform(0, 90):.{rng.randint(0, 6)}f}", str(rng.randint(1, 89))])
    kind = rng.randrange(4)
    if kind == 0:
        return str(rng.randint(1, 1000))
    if kind == 1:
        return f"{rng.uniform(0, 100):.{rng.randint(1, 8)}f}"
    if kind == 2:
        return f"{rng.uniform(1, 10):.3f}e{rng.randint(-20, 20)}"
    return f"{rng.uniform(0, 1e6):.2f}"


def case(rng: random.Random, index: int) -> str:
    if rng.randrange(25) == 0:
        return rng.choice(['{"op":"ang-h","O":', "[1, 2]", '{"op":"nope"}', ""])
    operation = rng.choice(list(OPERATIONS))
    fields = {"id": index, "op": operation}
    for quantity in OPERATIONS[operation]:
        fields[quantity] = (
            rng.choice(["", "abc", "1e5000", "-", "3,5"])
            if rng.randrange(10) == 0
            else number(rng, quantity)
        )
    return json.dumps(fields, separators=(",", ":"))


def main() -> None:
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
    rng = random.Random(2026)
    sys.stdout.write("".join(case(rng, i) + "\n" for i in range(count)))


main()
