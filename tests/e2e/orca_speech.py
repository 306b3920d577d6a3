#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""What the Orca screen reader says while the real velmora program is used
from the keyboard alone (run it under xvfb-run, on a session bus of its own):
the window, panel and field that have the focus when Orca starts; every
control reached by Tab, round the whole window, by the label Orca finds for
it, and each panel's title as the focus enters it; a failure box's text and
then its button, by Qt's Spanish word for it, and the focus back on the button that ran the operation
once the box is closed; a computed result, said once as soon as the button
has written it, while the focus stays on the button.

Orca runs with no speech server: what it would say is in its debug output,
one "SPEECH OUTPUT: '...'" line for each utterance, which this test reads as
it comes. Orca's own settings, files and desktop settings are kept in a
folder of the test's own, so that nothing of the user's changes.

    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" dbus-run-session -- \\
        /usr/bin/python3 orca_speech.py VELMORA VELMORA_SOLVE ORCA WORK_DIR

WORK_DIR keeps Orca's whole debug output (orca-debug.out) for a look after
a failure.
"""
import codecs
import errno
import fcntl
import json
import os
import pty
import re
import socket
import subprocess
import sys
import tempfile
import threading
import time
import tty

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from display.x_display import XDisplay  # noqa: E402
from display.waiting import wait_until  # noqa: E402
from display.accessible_controls import ACCESSIBLE_ENVIRONMENT, AccessibleControls  # noqa: E402
from display.checks import WAIT, check, failures  # noqa: E402
from gi.repository import Atspi, GLib  # noqa: E402

VELMORA, VELMORA_SOLVE, ORCA, WORK_DIR = sys.argv[1:5]
# Orca refuses to start while another Orca of the same user runs anywhere on
# the machine: a test run beside this one (CI tests two releases at once, in
# roots of their own) waits for it, up to this many seconds.
LOCK_WAIT = 420

# The panel and the fields acted on, by their accessible names.
EDIT1 = "CALCULAR: Ang — Introducir: H"
EDIT4 = "CALCULAR: Ang — ANG ="
BUTTON1 = "Calcular: ANG"
# The text of the failure box for a field holding "x", and its one button,
# which Qt words in the user's language: the program runs with Spanish words
# and "." numbers, as a user with LC_NUMERIC=C would have it, so that its
# results read as velmora-solve's.
FAILURE_TEXT = "'x' is not a valid floating point value."
FAILURE_BUTTON = "Aceptar"
VELMORA_LOCALE = {"LANG": "es_ES.UTF-8", "LC_NUMERIC": "C.UTF-8"}

# One utterance in Orca's debug output: its text between the quotes, then
# the voice (and, in some versions, the voice's name) it is spoken in.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?(?: ?(?:\{.*\}|None))?$", re.DOTALL)
# A debug line starts with its time of day; a text of several lines goes on
# in lines indented under it.
DEBUG_LINE = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")


class StepFailure(Exception):
    """Something the rest of the test depends on did not happen."""


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=WAIT, check=False)


class MachineWideLock:
    """Held by one such test at a time on the whole machine, as Orca starts
    only once for each user and sees every process of the machine: a name
    in the abstract socket namespace, which every root on the machine shares
    within one network namespace, and a lock on a file in /dev/shm, which
    the roots share across network namespaces (a build run with its network
    taken away). Both are freed when their holder ends, however it ends."""

    NAME = b"\0velmora-orca-speech-test"
    FILE = "/dev/shm/velmora-orca-speech-test.lock"

    def __init__(self):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.bound = False
        self.file = None

    def acquire(self):
        def bound():
            if not self.bound:
                try:
                    self.socket.bind(self.NAME)
                    self.bound = True
                except OSError as error:
                    if error.errno != errno.EADDRINUSE:
                        raise
            return self.bound

        def locked():
            if self.file is None:
                return True
            try:
                # Taken again by its holder, the lock is simply kept.
                fcntl.flock(self.file, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return True
            except BlockingIOError:
                return False

        if os.path.isdir(os.path.dirname(self.FILE)):
            self.file = open(self.FILE, "a")
        if not (bound() and locked()):
            print("waiting for another Orca test on this machine to end", flush=True)
            if not wait_until(lambda: bound() and locked(), LOCK_WAIT):
                raise StepFailure(f"another Orca test held the machine for {LOCK_WAIT} s")


class OrcaSpeech:
    """Orca, started on the display, and what it says. Its debug output is
    read from a pseudo-terminal: on a terminal Python writes every line as
    it ends, where into a file it would keep the last few kilobytes back."""

    def __init__(self, folder):
        self.log_path = os.path.join(WORK_DIR, "orca-debug.out")
        self.utterances = []
        self.changed = threading.Condition()
        self.ended = False
        prefs = os.path.join(folder, "prefs")
        os.makedirs(prefs)
        # No speech server: Orca then speaks into its debug output alone.
        # No braille display either.
        settings = {"general": {"speechServerFactory": "", "enableBraille": False},
                    "pronunciations": {}, "keybindings": {},
                    "profiles": {"default": {"profile": ["Default", "default"]}}}
        with open(os.path.join(prefs, "user-settings.conf"), "w") as file:
            json.dump(settings, file)
        home = os.path.join(folder, "home")
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   # Orca turns the desktop's accessibility setting on: in
                   # memory, not in the user's own settings.
                   GSETTINGS_BACKEND="memory", LC_ALL="C.UTF-8")
        master, slave = pty.openpty()
        tty.setraw(slave)  # lines as written, without carriage returns
        self.process = subprocess.Popen(
            [ORCA, "--debug-file", "/dev/stdout", "--user-prefs", prefs],
            env=env, stdin=subprocess.DEVNULL, stdout=slave, stderr=slave, close_fds=True)
        os.close(slave)
        self.reader = threading.Thread(target=self._read, args=(master,), daemon=True)
        self.reader.start()

    def _read(self, master):
        decoder = codecs.getincrementaldecoder("utf-8")("replace")
        pending = ""
        entry = None
        with open(self.log_path, "w") as copy:
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:  # EIO: Orca and everything it started have ended
                    chunk = b""
                if not chunk:
                    break
                text = decoder.decode(chunk)
                copy.write(text)
                lines = (pending + text).split("\n")
                pending = lines.pop()
                for line in lines:
                    if DEBUG_LINE.match(line):
                        self._add(entry)
                        entry = line
                    elif entry is not None and line.startswith(" "):
                        entry += "\n" + line.strip()
                    else:
                        self._add(entry)
                        entry = None
                # An entry is whole once the next one starts; an utterance
                # that ends what Orca has written so far is taken now, as
                # Orca may then say nothing for a while (a text of several
                # lines has its closing quote only in its last one).
                if not pending and entry is not None and UTTERANCE.search(entry):
                    self._add(entry)
                    entry = None
            self._add(entry)
        os.close(master)
        with self.changed:
            self.ended = True
            self.changed.notify_all()

    def _add(self, entry):
        match = entry and UTTERANCE.search(entry)
        if match:
            with self.changed:
                self.utterances.append(match.group(1))
                self.changed.notify_all()

    def mark(self):
        """Where what is said next starts."""
        with self.changed:
            return len(self.utterances)

    def since(self, mark):
        with self.changed:
            return self.utterances[mark:]

    def wait_for(self, mark, found):
        """Waits until what was said since the mark satisfies found(), and
        returns what was said; None when Orca ended or the wait ran out."""
        deadline = time.monotonic() + WAIT
        with self.changed:
            while not found(self.utterances[mark:]):
                remaining = deadline - time.monotonic()
                if self.ended or remaining <= 0:
                    return None
                self.changed.wait(remaining)
            return self.utterances[mark:]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=WAIT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.reader.join(timeout=WAIT)


def spoken(utterances, text):
    """Whether an utterance is the text, alone or followed by what Orca adds
    to it (a role such as "text" or "push button", a full stop)."""
    return any(u == text or u.startswith(text + " ") or u.startswith(text + ".")
               for u in utterances)


def announced(utterances, text):
    """Whether an utterance holds the text: Orca may name what carried it
    first (a "notification")."""
    return any(text in utterance for utterance in utterances)


def first_index(utterances, text):
    for index, utterance in enumerate(utterances):
        if spoken([utterance], text):
            return index
    return None


# What Orca says of a control and of the panel it is in, read from the
# program's accessible tree.

def has_state(accessible, state):
    return accessible.get_state_set().contains(state)


def focused_control(application):
    """The control that has the keyboard focus, in the program's tree."""
    application.clear_cache()
    pending = [application]
    while pending:
        accessible = pending.pop()
        try:
            if accessible.get_role() != Atspi.Role.APPLICATION and not has_state(
                    accessible, Atspi.StateType.SHOWING):
                continue
            if has_state(accessible, Atspi.StateType.FOCUSED):
                return accessible
            count = accessible.get_child_count()
            pending.extend(accessible.get_child_at_index(i) for i in range(count))
        except GLib.Error:
            continue  # a control that went away meanwhile
    return None


def ancestors(accessible):
    parent = accessible.get_parent()
    while parent is not None and parent.get_role() != Atspi.Role.APPLICATION:
        yield parent
        parent = parent.get_parent()


def label_or_name(accessible):
    """What Orca calls a control: the text of the labels it is labelled by,
    leaving out those it lies in (a titled panel labels what it holds), or
    else its accessible name."""
    around = list(ancestors(accessible))
    labels = [target.get_name()
              for relation in accessible.get_relation_set()
              if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY
              for target in (relation.get_target(i) for i in range(relation.get_n_targets()))
              if target not in around]
    return " ".join(label for label in labels if label) or accessible.get_name()


def panel_of(accessible):
    """The name of the nearest titled panel the control lies in."""
    for parent in ancestors(accessible):
        if parent.get_role() in (Atspi.Role.PANEL, Atspi.Role.GROUPING) and parent.get_name():
            return parent.get_name()
    return None


class Velmora:
    """The program, started on the display, driven from the keyboard."""

    def __init__(self):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", **VELMORA_LOCALE, **ACCESSIBLE_ENVIRONMENT)
        for name in ("LC_ALL", "LANGUAGE"):
            env.pop(name, None)
        self.process = subprocess.Popen([VELMORA], env=env)
        self.controls = AccessibleControls(self.process.pid, timeout=WAIT)
        self.application = self.controls.application()  # on the bus, so its events reach Orca
        self.display = XDisplay()
        if not wait_until(lambda: self.display.find("Form1")):
            raise StepFailure(f"no window Form1 showed within {WAIT} s")
        self.window = self.display.find("Form1").id
        if not wait_until(lambda: self.display.focus() == self.window):
            raise StepFailure(f"Form1 did not take the keyboard focus within {WAIT} s")
        self.settle()

    def settle(self):
        """Returns once the program has handled every event before, and what
        those events set off (two pings, answered in turn)."""
        for _ in range(2):
            if not self.display.ping(self.window, while_shown=True):
                raise StepFailure(f"Form1 did not answer a ping within {WAIT} s")

    def press(self, *keys):
        run("xdotool", "key", "--delay", "50", *keys)
        self.settle()

    def type(self, text):
        run("xdotool", "type", "--delay", "50", text)
        self.settle()

    def focused(self):
        control = focused_control(self.application)
        if control is None:
            raise StepFailure("no control of Form1 has the keyboard focus")
        return control

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.display.close()


def solve(*arguments):
    answer = run(VELMORA_SOLVE, *arguments)
    return (answer.stdout + answer.stderr).strip()


def expect(orca, mark, text, what):
    """Checks that Orca says the text (see spoken()) after the mark, waiting
    for it; returns what it said."""
    said = orca.wait_for(mark, lambda utterances: spoken(utterances, text))
    check(said is not None, f"{what}: Orca says '{text}' (it said {orca.since(mark)})")
    return said or orca.since(mark)


def focus_when_orca_starts(velmora, orca):
    """Orca, started on a program that has the focus, presents where the
    focus is: the window, the panel, the field."""
    focused = velmora.focused()
    expect(orca, 0, "Form1", "on start")
    expect(orca, 0, panel_of(focused), "on start")
    expect(orca, 0, label_or_name(focused), "on start")


def tab_round_the_window(velmora, orca):
    """Tab from the first field round every control of the window back to
    it: Orca names each control as the focus reaches it, and the panel as
    the focus enters another one."""
    start = velmora.focused().get_name()
    panel = panel_of(velmora.focused())
    for _ in range(200):
        mark = orca.mark()
        velmora.press("Tab")
        focused = velmora.focused()
        name, its_panel = focused.get_name(), panel_of(focused)
        expect(orca, mark, label_or_name(focused), f"Tab to '{name}'")
        if its_panel != panel:
            expect(orca, mark, its_panel, f"Tab into the panel of '{name}'")
            panel = its_panel
        if name == start:
            return
    check(False, f"Tab came back to '{start}' within 200 presses")


def failure_box_and_result(velmora, orca):
    """From the first field of the first panel: a field that holds no
    number makes the panel's button open a failure box, which Orca reads,
    text before button; closing it gives the focus back to the button.
    With the field mended the button computes, and its result is said
    at once, with its label and unit, and not again as its field is
    reached."""
    if velmora.focused().get_name() != EDIT1:
        raise StepFailure(f"the focus is not on '{EDIT1}'")
    velmora.press("Tab")
    velmora.press("ctrl+a")
    velmora.type("x")
    mark = orca.mark()
    velmora.press("Tab", "Tab")
    expect(orca, mark, BUTTON1, "Tab to the panel's button")

    mark = orca.mark()
    velmora.press("Return")
    said = expect(orca, mark, FAILURE_BUTTON, "the failure box opens")
    text_at, button_at = first_index(said, FAILURE_TEXT), first_index(said, FAILURE_BUTTON)
    check(text_at is not None and text_at < button_at,
          f"the box's text '{FAILURE_TEXT}' is said before its button (said: {said})")

    mark = orca.mark()
    velmora.press("Return")  # Aceptar
    expect(orca, mark, BUTTON1, "the box closed: the focus is back on the button")

    velmora.press("shift+Tab", "shift+Tab")
    velmora.press("ctrl+a")
    velmora.type("4")
    velmora.press("Tab", "Tab")
    mark = orca.mark()
    velmora.press("Return")
    result = solve("ang", "H=5", "A=4", "O=3")  # the panel's other fields as they start
    announcement = f"{result} grados"  # the angle's unit, as the degree sign is read
    said = orca.wait_for(mark, lambda utterances: announced(utterances, announcement))
    check(said is not None, f"the button's Return: Orca says '{announcement}' while the focus "
          f"stays on the button (it said {orca.since(mark)})")
    velmora.press("Tab")
    if velmora.focused().get_name() != EDIT4:
        raise StepFailure(f"Tab from the button does not reach '{EDIT4}'")
    said = expect(orca, mark, result.partition(" = ")[2], f"Tab to the result field ({result})")
    times = sum(announcement in utterance for utterance in said)
    check(times == 1, f"the result is said once, not again as its field is reached ({said})")


def main():
    os.makedirs(WORK_DIR, exist_ok=True)
    # A busy machine may hold a tapped key long enough for the server to
    # repeat it.
    display = XDisplay()
    display.key_repeat_off()
    display.close()
    lock = MachineWideLock()
    lock.acquire()
    folder = tempfile.mkdtemp(prefix="velmora-orca-")
    velmora = orca = None
    try:
        # The program first: Orca, started on it, finds it on the bus with
        # the focus in place, as when a screen reader is started on a
        # running program. (A program started after Orca is seen by it only
        # once its bridge has joined the bus, which on a busy machine may
        # come after the program has shown its window and set its focus.)
        velmora = Velmora()
        orca = OrcaSpeech(folder)
        if orca.wait_for(0, lambda said: spoken(said, "Screen reader on")) is None:
            orca.stop()
            others = run("pgrep", "-u", str(os.getuid()), "-x", "orca").stdout.split()
            if others and not os.environ.get("CI"):
                print(f"SKIP: another Orca of this user runs (process {', '.join(others)}), "
                      "and Orca starts only once for each user")
                return 0
            raise StepFailure(f"Orca did not start within {WAIT} s (its output: {orca.log_path})")
        for step in (focus_when_orca_starts, tab_round_the_window, failure_box_and_result):
            step(velmora, orca)
    except (StepFailure, subprocess.TimeoutExpired, GLib.Error) as error:
        check(False, repr(error))
    finally:
        if velmora:
            velmora.stop()
        if orca:
            orca.stop()
        subprocess.run(["rm", "-rf", folder], check=False)
    return 1 if failures else 0


sys.exit(main())
