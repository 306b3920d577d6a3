#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Leak check at exit: runs the real velmora program under valgrind memcheck
on an X display (run it under xvfb-run), does one computation, raises and
dismisses one failure box, opens the author window from the menu and closes
it, then closes the main window the way a window manager does. Fails when
valgrind reports a definite leak whose allocation stack passes through our
code, or a memory error that happens in our code, or when the program does
not end with code 0.

Our code: functions of namespace velmora, the window classes TForm1..TForm3,
and anything compiled from the source folder given on the command line.
Findings only inside the libraries (Qt, D-Bus, fontconfig, X) are listed as
notes; the known ones are suppressed by valgrind.supp, each with its reason.
Numbers are not checked: valgrind computes x87 arithmetic in double precision
only.

Usage: leak_check_velmora.py VELMORA VALGRIND SUPPRESSIONS SOURCE_DIR LOG_DIR
"""
import os
import re
import signal
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from soak_velmora import (CLICK, FORM1_LEFT, FORM1_TOP, CLIENT_HEIGHT, INFO_WINDOWS,  # noqa: E402
                          INFORMACION_X, SoakFailure, XDisplay, wait_until, xdotool_script)

VELMORA, VALGRIND, SUPPRESSIONS, SOURCE_DIR, LOG_DIR = sys.argv[1:6]
SLOW = 240  # seconds: everything is some 20-50 times slower under valgrind

OUR_FUNCTION = re.compile(r"\bvelmora::|\bTForm[123]\b")
# Frames of the C and C++ runtime and of valgrind's own replacements: an
# error in these happened in whoever called them.
RUNTIME_OBJECT = re.compile(r"/(libc|libm|libstdc\+\+|ld-linux[^/]*|vgpreload_[^/]*)\.so")


def frame_is_ours(frame):
    function = frame.findtext("fn") or ""
    folder = frame.findtext("dir") or ""
    return bool(OUR_FUNCTION.search(function)) or (
        os.path.abspath(folder) + "/").startswith(os.path.abspath(SOURCE_DIR) + "/")


def frame_is_runtime(frame):
    return bool(RUNTIME_OBJECT.search(frame.findtext("obj") or ""))


def describe_frame(frame):
    function = frame.findtext("fn") or frame.findtext("ip") or "?"
    if frame.findtext("file"):
        return f"{function} ({frame.findtext('dir')}/{frame.findtext('file')}:{frame.findtext('line')})"
    return f"{function} ({frame.findtext('obj') or '?'})"


class Finding:
    def __init__(self, error):
        self.kind = error.findtext("kind")
        self.what = error.findtext("xwhat/text") or error.findtext("what") or ""
        stack = error.find("stack")
        self.frames = list(stack.findall("frame")) if stack is not None else []

    def is_leak(self):
        return self.kind == "Leak_DefinitelyLost"

    def is_ours(self):
        if self.kind.startswith("Leak_"):
            # Whatever was allocated on the way through our code.
            return any(frame_is_ours(frame) for frame in self.frames)
        # Any other error: where it happened, past the runtime's functions.
        for frame in self.frames:
            if not frame_is_runtime(frame):
                return frame_is_ours(frame)
        return False

    def report(self, limit=40):
        lines = [f"{self.kind}: {self.what}"]
        lines += ["    " + describe_frame(frame) for frame in self.frames[:limit]]
        return "\n".join(lines)


def read_log(path):
    """The findings valgrind reports, and how often each suppression hit."""
    root = ElementTree.parse(path).getroot()
    suppressed = {pair.findtext("name"): int(pair.findtext("count"))
                  for pair in root.findall("suppcounts/pair")}
    return [Finding(error) for error in root.findall("error")], suppressed


def focused_window():
    """The X window that has the keyboard focus, or None."""
    result = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True,
                            check=False)
    return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None


def drive(display, program):
    """The session: computation, failure box, author window, close."""
    form1 = wait_until(lambda: display.find("Form1"), SLOW, 0.2)
    if not form1:
        raise SoakFailure(f"Form1 did not appear within {SLOW} s")

    def sync():
        for _ in range(2):
            if not display.ping(form1.id, SLOW):
                raise SoakFailure(f"the program did not answer within {SLOW} s")

    # Mapped is not yet ready: the keys go where the focus is, which the
    # window takes a moment later; the pings then see the first paint done.
    if not wait_until(lambda: focused_window() == form1.id, SLOW, 0.2):
        raise SoakFailure(f"Form1 did not take the keyboard focus within {SLOW} s")
    sync()
    menu_height = form1.height - CLIENT_HEIGHT

    def client(left, top):
        return f"mousemove {FORM1_LEFT + left} {FORM1_TOP + menu_height + top}"

    edit2, button1 = client(16 + 72 + 10, 16 + 48 + 10), client(16 + 16 + 60, 16 + 96 + 12)
    # The computation with the fields as laid out (5, 4, 3).
    xdotool_script([button1, *CLICK])
    sync()
    if display.find("velmora"):
        raise SoakFailure("Button1 with the fields as laid out shows a failure box")
    print("ok      a computation", flush=True)

    # A field that is no number: the failure box, dismissed with Return.
    xdotool_script([edit2, *CLICK, "key --delay 20 ctrl+a BackSpace",
                    'type --delay 20 -- "abc"', button1, *CLICK])
    sync()
    box = wait_until(lambda: display.find("velmora"), SLOW, 0.2)
    if not box:
        raise SoakFailure("no failure box for 'abc'")
    # Return goes to whatever has the focus: before the box has it, it would
    # press Button1 again (a focused button takes Return) and raise a new box.
    if not wait_until(lambda: focused_window() == box.id, SLOW, 0.2):
        raise SoakFailure("the failure box never took the keyboard focus")
    xdotool_script(["key Return"])
    sync()
    if not wait_until(lambda: display.find("velmora") is None, SLOW, 0.2):
        raise SoakFailure("the failure box stays up after Return")
    print("ok      a failure box, dismissed", flush=True)

    # The author window from the menu, closed by its button.
    item, (left, top, width, height) = INFO_WINDOWS["Form2"]
    xdotool_script([f"mousemove {FORM1_LEFT + INFORMACION_X} {FORM1_TOP + menu_height // 2}",
                    *CLICK])
    sync()
    menu = wait_until(lambda: display.popups(), SLOW, 0.2)
    if not menu:
        raise SoakFailure("the Información menu did not open")
    menu = menu[0]
    xdotool_script([f"mousemove {menu.left + 40} {menu.top + menu.height // 4}", *CLICK])
    form2 = wait_until(lambda: display.find("Form2"), SLOW, 0.2)
    if not form2:
        raise SoakFailure("Form2 did not open from the menu")
    sync()
    xdotool_script([f"mousemove {form2.left + left + width // 2} {form2.top + top + height // 2}",
                    *CLICK])
    if not wait_until(lambda: display.find("Form2") is None, SLOW, 0.2):
        raise SoakFailure("Form2 did not close by its button")
    sync()
    print("ok      Form2 opened from the menu and closed", flush=True)

    display.close_window(form1.id)
    try:
        code = program.wait(timeout=SLOW)
    except subprocess.TimeoutExpired:
        raise SoakFailure(f"the program did not end within {SLOW} s of the close command")
    print(f"ok      closed; valgrind's exit code {code}", flush=True)
    return code


def main():
    os.makedirs(LOG_DIR, exist_ok=True)
    xml_path = os.path.join(LOG_DIR, "leak-check.xml")
    if os.path.exists(xml_path):
        os.remove(xml_path)  # a log of an earlier run must not be read
    command = [VALGRIND, "--tool=memcheck", "--leak-check=full",
               "--errors-for-leak-kinds=definite", "--show-leak-kinds=definite",
               "--error-exitcode=99", "--num-callers=50", f"--suppressions={SUPPRESSIONS}",
               "--child-silent-after-fork=yes", "--xml=yes", f"--xml-file={xml_path}",
               "--gen-suppressions=all", VELMORA]
    print("running: " + " ".join(command), flush=True)
    display = XDisplay()
    program = subprocess.Popen(command, env=dict(os.environ, LC_ALL="C.UTF-8"))
    started = time.monotonic()
    try:
        code = drive(display, program)
    except (SoakFailure, subprocess.TimeoutExpired, OSError) as error:
        print(f"FAILED  {error}", flush=True)
        return 1
    finally:
        if program.poll() is None:
            program.send_signal(signal.SIGKILL)
            program.wait()
    print(f"session under valgrind: {time.monotonic() - started:.0f} s", flush=True)

    findings, suppressed = read_log(xml_path)
    for name, count in sorted(suppressed.items()):
        print(f"note    suppressed {count}x: {name}", flush=True)
    ours = [finding for finding in findings if finding.is_ours()]
    theirs = [finding for finding in findings if not finding.is_ours()]
    for finding in theirs:
        print("note    not in our code (suppress it in valgrind.supp if it recurs):\n"
              + finding.report(12), flush=True)
    for finding in ours:
        print("FAILED  in our code:\n" + finding.report(), flush=True)
    if ours:
        return 1
    if code == 99 and not theirs:
        print("FAILED  valgrind reports errors but its XML log lists none", flush=True)
        return 1
    if code not in (0, 99):
        print(f"FAILED  the program ended with code {code}", flush=True)
        return 1
    leaks = sum(1 for finding in findings if finding.is_leak())
    print(f"ok      no definite leak and no memory error in our code "
          f"({leaks} definite leak(s) and {len(findings) - leaks} other finding(s) "
          f"outside it, unsuppressed)", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
