# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""The native velmora-solve, which gives the answers the page must give: its
operations in button order, and its answers to cases in batch mode, with
the portable arithmetic (the same digits on every machine, as the web
engine computes them)."""
import json
import subprocess


class NativeSolver:
    def __init__(self, program, timeout):
        self.program = program
        self.timeout = timeout

    def _run(self, *arguments, input_text=None):
        done = subprocess.run([self.program, *arguments], input=input_text, capture_output=True,
                              text=True, timeout=self.timeout, check=False)
        if done.returncode != 0:
            raise RuntimeError(f"{self.program} {' '.join(arguments)} ended with "
                               f"{done.returncode}: {done.stderr.strip()}")
        return done.stdout

    def operations(self):
        """(command, input quantities) of each operation, in the order of
        the panels' buttons."""
        return [(command, inputs) for command, *inputs in
                (line.split() for line in self._run("--list-operations").splitlines())]

    def answers(self, cases, separator):
        """The answer to each case ({"op": ..., quantity: text, ...}), number
        texts read and written with `separator`; each answer keeps the order
        of its keys, which is the order the results were written in."""
        lines = "".join(json.dumps(case) + "\n" for case in cases)
        output = self._run("--batch", "--arithmetic", "portable", "--separator", separator,
                           input_text=lines).splitlines()
        if len(output) != len(cases):
            raise RuntimeError(f"{self.program} gave {len(output)} answers to {len(cases)} cases")
        return [json.loads(line) for line in output]
