# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""The checks of a test that drives the real program, the time any single
wait may take, and the ending of the processes it started."""

# Seconds any single wait may take before the test gives up: generous, since
# the machine may be running a build beside the test.
WAIT = 60

# What failed, in the order it was checked; a test's exit code is 1 when this
# is not empty.
failures = []


def check(condition, what):
    """Prints every check, passed or failed, and records a failure."""
    print(("ok      " if condition else "FAILED  ") + what, flush=True)
    if not condition:
        failures.append(what)


def check_quietly(condition, what):
    """Prints and records a failure; a passed check says nothing, for tests
    that check hundreds of texts and print their own summary."""
    if not condition:
        print("FAILED  " + what, flush=True)
        failures.append(what)


def kill_still_running(started):
    """Kills each process of started that has not ended, waits for it, and
    empties the list."""
    for program in started:
        if program.poll() is None:
            program.kill()
            program.wait()
    started.clear()


def end_window_manager(manager):
    """Ends the window manager a test started, if it started one."""
    if manager is not None:
        manager.terminate()
        manager.wait()
