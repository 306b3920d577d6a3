#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""What a user who cannot see the screen gets from the real program, measured
on the accessibility bus (AT-SPI) as a screen reader hears it, with the
keyboard alone:

- panels: from the first field, Tab through the ten panels in their tab
  order, typing each input and pressing each button with Space; after each
  press the bus carries one announcement of the results, each with its label
  and its text as the field shows it ("ANG = 36.869897645844 grados; H =
  5"), and none before the press. Then a failure midway: what was written
  is announced, the failure box comes up as an alert whose text is the
  failure's message, with the focus on its button, and Return gives the
  focus back to the button that was pressed.
- menu_and_windows: the triangle diagram's description; F10 opens the menu
  bar, the arrow keys and Return open each information window, whose
  picture carries its description (the tool-credit picture names this
  build's Qt and CMake versions), and Escape closes it, giving the focus
  back to the main window; F10 then Return on Salir ends the program.

An announcement is the bus's "object:announcement" where the program is built
on Qt 6.8 or later; on earlier Qt it is a notification that shows
("object:state-changed:showing" from a NOTIFICATION whose name is the text),
the one event of that kind that Qt's bridge passes on. The script says which
it measured, and what it skips.

Usage (inside xvfb-run and dbus-run-session, as the other end-to-end tests):
    screen_reader_velmora.py VELMORA QT_VERSION CMAKE_VERSION STEP [WINDOW_MANAGER]
"""
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from display.x_display import XDisplay  # noqa: E402
from display.waiting import visible_window, wait_until  # noqa: E402
from display.accessible_controls import ACCESSIBLE_ENVIRONMENT  # noqa: E402
from display.checks import (WAIT, check, end_window_manager, failures,  # noqa: E402
                            kill_still_running)

VELMORA, QT_VERSION, CMAKE_VERSION, STEP = sys.argv[1:5]
WINDOW_MANAGER = sys.argv[5] if len(sys.argv) > 5 else None
QT_HAS_ANNOUNCEMENTS = tuple(int(part) for part in QT_VERSION.split(".")[:2]) >= (6, 8)

# The ten panels in tab order: the inputs typed, by their labels, and the
# results' labels in the order the button writes them. An ANG result reads
# with its unit.
PANELS = [
    ('CALCULAR: Ang', "Calcular: ANG", {"Introducir: H": "5", "Introducir: A": "4",
                                         "Introducir: O": "3"}, ["ANG ="]),
    ('CALCULAR: A', "Calcular: A", {"Introducir: H": "5", "Introducir: Ang": "1",
                                     "Introducir: O": "3"}, ["A ="]),
    ('CALCULAR: O', "Calcular: O", {"Introducir: H": "5", "Introducir: Ang": "1",
                                     "Introducir: A": "4"}, ["O ="]),
    ('CALCULAR: H', "Calcular H", {"Introducir: O": "3", "Introducir: Ang": "1",
                                    "Introducir: A": "4"}, ["H ="]),
    ('CALCULAR: Ang y H', "Calcular: ANG y H", {"Introducir: O": "3", "Introducir: A": "4"},
     ["ANG =", "H ="]),
    ('CALCULAR: Ang y O', "Calcular: ANG y O", {"Introducir: H": "5", "Introducir: A": "4"},
     ["ANG =", "O ="]),
    ('CALCULAR: Ang y A', "Calcular: ANG y A", {"Introducir: H": "5", "Introducir: O": "3"},
     ["ANG =", "A ="]),
    ('CALCULAR: H y O', "Calcular: H y O", {"Introducir: A": "4", "Introducir: Ang": "45"},
     ["H =", "O ="]),
    ('CALCULAR: H y A', "Calcular: H y A", {"Introducir: O": "3", "Introducir: Ang": "30"},
     ["H =", "A ="]),
    ('CALCULAR: A y O', "Calcular: A y O", {"Introducir: H": "5", "Introducir: Ang": "30"},
     ["A =", "O ="]),
]
TRIANGLE = "Diagrama del triángulo"
PORTRAIT = "Retrato del autor"
CREDIT = "Herramientas del programa"


def skipped(what):
    print("SKIPPED " + what, flush=True)


class StepFailure(Exception):
    pass


class Heard:
    """Every event a screen reader would act on, in the order the bus
    delivered them: announcements, focus, activated windows."""

    def __init__(self, pid):
        self.pid = pid
        self.events = []  # (kind, role, name, text)
        self._listener = Atspi.EventListener.new(self._record)
        for kind in ("object:announcement", "object:state-changed:showing",
                     "object:state-changed:focused", "window:activate"):
            self._listener.register(kind)

    def _record(self, event):
        try:
            source = event.source
            if source is None or source.get_process_id() != self.pid:
                return
            role = source.get_role()
            if event.type.startswith("object:announcement"):
                self.events.append(("announcement", role, "", str(event.any_data)))
            elif event.type.startswith("object:state-changed:showing"):
                if event.detail1 == 1 and role == Atspi.Role.NOTIFICATION:
                    self.events.append(("announcement", role, "", source.get_name()))
            elif event.type.startswith("object:state-changed:focused"):
                if event.detail1 == 1:
                    self.events.append(("focus", role, source.get_name(), ""))
            elif event.type.startswith("window:activate"):
                self.events.append(("window", role, source.get_name(), source))
        except GLib.Error:
            pass  # gone meanwhile

    def mark(self):
        return len(self.events)

    def drain(self):
        """Delivers what the bus has already brought."""
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def since(self, mark, kind):
        return [event for event in self.events[mark:] if event[0] == kind]

    def wait(self, condition, what):
        """Lets the bus deliver until the condition holds."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + WAIT
        while not condition():
            if time.monotonic() > deadline:
                raise StepFailure(f"{what} did not happen within {WAIT} s")
            if not context.iteration(False):
                time.sleep(0.01)

    def wait_for_focus(self, mark, what):
        self.wait(lambda: self.since(mark, "focus"), f"the focus moving ({what})")
        return self.since(mark, "focus")[-1]


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=WAIT, check=False)


def key(heard, *keys):
    """Presses the keys and returns the mark of the events that follow."""
    mark = heard.mark()
    run("xdotool", "key", "--clearmodifiers", *keys)
    return mark


def start(heard_holder):
    env = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb", **ACCESSIBLE_ENVIRONMENT)
    Atspi.init()
    # The listeners are on the bus before the program starts: its bridge
    # asks which events anyone listens to as it starts.
    heard = Heard(pid=0)
    program = subprocess.Popen([VELMORA], env=env)
    heard.pid = program.pid
    heard_holder.append(program)
    # Started, the main window has the focus on its first field.
    heard.wait(lambda: any(kind == "focus" for kind, *_ in heard.events),
               "the first focus in the main window")
    return program, heard


def field_texts(heard, panel_title, labels):
    """The texts the result fields show, read over the bus by the fields'
    accessible names ("CALCULAR: Ang y H — ANG =")."""
    application = None
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        candidate = desktop.get_child_at_index(index)
        if candidate is not None and candidate.get_process_id() == heard.pid:
            application = candidate
    wanted = {f"{panel_title} — {label}": label for label in labels}
    texts = {}
    pending = [application]
    while pending:
        accessible = pending.pop()
        accessible.clear_cache()
        name = accessible.get_name()
        if name in wanted and accessible.get_role() in (Atspi.Role.TEXT, Atspi.Role.ENTRY):
            texts[wanted[name]] = Atspi.Text.get_text(accessible, 0,
                                                      Atspi.Text.get_character_count(accessible))
        pending.extend(accessible.get_child_at_index(i) for i in range(accessible.get_child_count()))
    return texts


def expected_announcement(labels, texts):
    return "; ".join(f"{label} {texts[label]}" + (" grados" if label == "ANG =" else "")
                     for label in labels)


def tab_to(heard, name, panel=None, typed=None):
    """Moves the focus to the control of that name with Tab, typing on the
    way into the panel's inputs that `typed` names by their labels. An input
    that comes after the button in the panel's tab order (Calcular: ANG y O)
    is typed into on the way past it, and Shift+Tab comes back."""
    remaining = {f"{panel} — {label}": text for label, text in (typed or {}).items()}
    passed = False
    step = "Tab"
    focused = [event for event in heard.events if event[0] == "focus"][-1][2]
    for _ in range(80):
        if focused in remaining:
            run("xdotool", "key", "ctrl+a", "BackSpace")
            run("xdotool", "type", "--delay", "20", remaining.pop(focused))
            if not remaining and passed:
                step = "shift+Tab"
        mark = key(heard, step)
        _, _, focused, _ = heard.wait_for_focus(mark, f"{step} towards {name}")
        if focused == name:
            if not remaining:
                return
            passed = True
    raise StepFailure(f"the keyboard never reached {name} with every input typed")


def panels(program, heard):
    if QT_HAS_ANNOUNCEMENTS:
        print(f"Qt {QT_VERSION}: results are announced as object:announcement", flush=True)
    else:
        print(f"Qt {QT_VERSION}: no announcement event in this Qt's bridge; results are "
              "announced by a notification showing", flush=True)
        skipped("object:announcement (Qt before 6.8 does not send it)")
    for title, button, typed, labels in PANELS:
        start = heard.mark()
        tab_to(heard, button, title, typed)
        mark = key(heard, "space")
        heard.wait(lambda: heard.since(mark, "announcement"), f"the announcement of {button}")
        texts = field_texts(heard, title, labels)
        # Asking for the texts was a round trip to the program, which answers
        # after sending whatever the press set off: all of it is here now.
        heard.drain()
        expected = expected_announcement(labels, texts)
        after = [text for _, _, _, text in heard.since(mark, "announcement")]
        before = [event[3] for event in heard.events[start:mark] if event[0] == "announcement"]
        check(after == [expected], f"{button}: announced once after the press: {after!r} "
                                   f"(expected {expected!r})")
        check(not before, f"{button}: nothing announced before the press: {before!r}")

    # A failure midway: the first result written, then the box.
    overflow = {"Introducir: O": "1e20", "Introducir: A": "1e20"}
    tab_to(heard, "Calcular: ANG y H", "CALCULAR: Ang y H", overflow)
    mark = key(heard, "space")
    boxes = lambda: [event for event in heard.since(mark, "window")  # noqa: E731
                     if event[1] in (Atspi.Role.ALERT, Atspi.Role.DIALOG)]
    heard.wait(boxes, "the failure box")
    heard.wait(lambda: heard.since(mark, "focus"), "the focus in the failure box")
    announced = [text for _, _, _, text in heard.since(mark, "announcement")]
    texts = field_texts(heard, "CALCULAR: Ang y H", ["ANG ="])
    check(announced == [f"ANG = {texts['ANG =']} grados"],
          f"the failure announces what was written before it: {announced!r}")
    box_index = heard.events.index(boxes()[0], mark)
    first_announcement = next((index for index in range(mark, len(heard.events))
                               if heard.events[index][0] == "announcement"), None)
    check(first_announcement is not None and first_announcement < box_index,
          "the announcement comes before the box")
    _, role, title, box = boxes()[0]
    labels = []
    pending = [box]
    while pending:
        accessible = pending.pop()
        if accessible.get_role() in (Atspi.Role.LABEL, Atspi.Role.STATIC):
            labels.append(accessible.get_name())
        pending.extend(accessible.get_child_at_index(i) for i in range(accessible.get_child_count()))
    print(f"the failure box is a {role.value_nick} named {title!r}, its labels {labels!r}",
          flush=True)
    check(role == Atspi.Role.ALERT, f"the failure box is an alert ({role.value_nick})")
    check("Floating point overflow." in labels, "the failure box reads its message")
    _, focus_role, focus_name, _ = heard.since(mark, "focus")[-1]
    check(focus_role == Atspi.Role.PUSH_BUTTON, f"the box's button has the focus ({focus_name})")
    mark = key(heard, "Return")
    heard.wait(lambda: any(event[2] == "Calcular: ANG y H" for event in heard.since(mark, "focus")),
               "the focus back on the button once the box is closed")
    check(True, "closed, the box gives the focus back to the button")


def description_of(heard, name):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is None or application.get_process_id() != heard.pid:
            continue
        pending = [application]
        while pending:
            accessible = pending.pop()
            accessible.clear_cache()
            if accessible.get_name() == name and accessible.get_role() == Atspi.Role.IMAGE:
                return accessible.get_description()
            pending.extend(accessible.get_child_at_index(i)
                           for i in range(accessible.get_child_count()))
    return None


def open_information_window(heard, item, window_name):
    """F10 opens the first menu; Right goes to Información, Down to the
    item, Return opens it. Each key is followed by the focus it moves."""
    mark = key(heard, "F10")
    heard.wait_for_focus(mark, "F10 opening the menu bar")
    mark = key(heard, "Right")
    heard.wait_for_focus(mark, "Right to the next menu")
    for _ in range(8):
        heard.drain()
        focused = heard.since(mark, "focus")[-1][2]
        if focused == item:
            break
        mark = key(heard, "Down")
        heard.wait_for_focus(mark, f"Down towards {item}")
    else:
        raise StepFailure(f"the arrow keys never reached {item}")
    mark = key(heard, "Return")
    heard.wait(lambda: any(event[2] == window_name for event in heard.since(mark, "window")),
               f"{window_name} opening")


def close_with_escape(heard, window_name):
    mark = key(heard, "Escape")
    heard.wait(lambda: any(event[2] == "Form1" for event in heard.since(mark, "window")),
               f"Escape closing {window_name} and the main window active again")
    check(True, f"Escape closes {window_name}, the main window is active again")
    settle_main_window()


def settle_main_window():
    """Returns once the main window has the X server's keyboard focus and
    the program has handled every event before: Qt reports the window active
    as soon as it closes the other, while the focus the window manager gives
    back may still be on its way, and a focus change that arrives after a key
    resets the menu bar's handling of it."""
    form1 = visible_window("^Form1$")
    if form1 is None:
        raise StepFailure("Form1 does not show")
    display = XDisplay()
    try:
        if not wait_until(lambda: display.focus() == form1):
            raise StepFailure(f"Form1 did not get the keyboard focus back within {WAIT} s")
        for _ in range(2):  # the second answered after what the first set off
            if not display.ping(form1):
                raise StepFailure(f"Form1 did not answer a ping within {WAIT} s")
    finally:
        display.close()


def menu_and_windows(program, heard):
    triangle = description_of(heard, TRIANGLE) or ""
    check(all(part in triangle for part in ("H es la hipotenusa", "A, el cateto", "O, el cateto",
                                            "Ang, el ángulo")),
          f"the triangle diagram names its sides and angle: {triangle!r}")

    open_information_window(heard, "Datos del Autor del Programa", "Form2")
    check(True, "F10, Right, Down and Return open the author window")
    portrait = description_of(heard, PORTRAIT) or ""
    check(portrait != "", f"the portrait is described: {portrait!r}")
    close_with_escape(heard, "Form2")

    open_information_window(heard, "Datos del Programa Fuente usado", "Form3")
    check(True, "F10, Right, Down and Return open the tool-credit window")
    credit = description_of(heard, CREDIT) or ""
    check(f"Qt 6: {QT_VERSION}," in credit and f"CMake: {CMAKE_VERSION}," in credit,
          f"the tool-credit picture reads as its text, with this build's versions: {credit!r}")
    close_with_escape(heard, "Form3")

    # F10 opens Archivo, Down goes to Salir, and Return there ends the program.
    mark = key(heard, "F10")
    heard.wait_for_focus(mark, "F10 opening the menu bar")
    heard.drain()
    if heard.since(mark, "focus")[-1][2] != "Salir":
        mark = key(heard, "Down")
        heard.wait(lambda: any(event[2] == "Salir" for event in heard.since(mark, "focus")),
                   "Down to Salir")
    key(heard, "Return")
    try:
        code = program.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        code = "still running"
    check(code == 0, f"F10, Down, Return on Salir ends the program: {code}")


def start_window_manager():
    settings = tempfile.mkdtemp()
    manager = subprocess.Popen([WINDOW_MANAGER, "--sm-disable"],
                               env=dict(os.environ, XDG_CONFIG_HOME=settings, HOME=settings),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    display = XDisplay()
    deadline = time.monotonic() + WAIT
    while not display.cardinals(display.root, "_NET_SUPPORTING_WM_CHECK"):
        if time.monotonic() > deadline:
            sys.exit(f"{WINDOW_MANAGER} did not take the screen")
        time.sleep(0.05)
    display.close()
    return manager


display = XDisplay()
display.key_repeat_off()
display.close()
manager = start_window_manager() if WINDOW_MANAGER else None
steps = {"panels": panels, "menu_and_windows": menu_and_windows}
if STEP not in steps:
    sys.exit(f"no step {STEP} here")
started = []
try:
    program, heard = start(started)
    steps[STEP](program, heard)
except StepFailure as error:
    check(False, f"{STEP}: {error}")
finally:
    kill_still_running(started)
    end_window_manager(manager)
sys.exit(1 if failures else 0)
