# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Waiting for what the program does, for the tests that drive it on a
display: a condition polled until it holds or a deadline passes, never a
fixed sleep, so that a busy machine only makes a test slower."""
import subprocess
import time

from .checks import WAIT


def wait_until(condition, timeout=WAIT, interval=0.05):
    """True once condition() holds, False if it still does not at the
    deadline."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(interval)
    return True


def visible_window(pattern, timeout=WAIT):
    """The first visible window whose name matches the regular expression,
    once there is one, or None. Each search is made anew, as xdotool's own
    waiting (--sync) once came back with nothing found on a busy machine, as
    a menu closed and the window it opened appeared."""
    found = []

    def search():
        found[:] = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                                  capture_output=True, text=True, timeout=timeout,
                                  check=False).stdout.split()
        return bool(found)

    return int(found[0]) if wait_until(search, timeout) else None
