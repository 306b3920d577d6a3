#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Drives the real velmora program on an X display (run it under xvfb-run):
the main window's place and colours, a computation checked against
velmora-solve, a failure box, the author window opened from the menu with
the mouse and closed by its button, and the three ways the program ends (the
window manager's close command, the Salir menu item, SIGTERM during a modal
showing), each with exit code 0. Also what the desktop sees: the windows'
places by their outer frames, the information windows transient for the main
window (one taskbar entry), the program's icon on every window, Return and
the keypad's Enter on a focused button, the keypad's decimal key typing the
separator the fields read, Qt's own words (the failure box's button, a
field's context menu) in Spanish under a Spanish locale, SIGTERM while a
failure box is up, and, under a window manager, minimizing and restoring the
windows together.

The controls are found as a user of a screen reader finds them, by their
accessible names, over the AT-SPI accessibility bus (tests/display/accessible_controls.py),
and then clicked in their middle and typed into with xdotool. Run the script
on a session bus of its own, inside the X display's run:

    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" dbus-run-session -- \\
        /usr/bin/python3 e2e_velmora.py VELMORA VELMORA_SOLVE SCREENSHOT_DIR STEP

Usage: e2e_velmora.py VELMORA VELMORA_SOLVE SCREENSHOT_DIR STEP [WINDOW_MANAGER]

STEP names one of the steps below, or "all". Each step starts the program
afresh; run each on a display of its own (the test suite does): on a display
that several earlier programs had used, a later program's first keys, menu
clicks and clipboard copies were seen to go astray now and then, with the
program from before these tests as well (cause not pinned down).

With WINDOW_MANAGER (openbox) the script starts it on the display first and
ends it at the end; without one the display is bare X, where a window's
client area is its outer frame.
"""
import os
import signal
import subprocess
import sys
import tempfile

# The X connection shared with the other tests that drive the real program.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from display.x_display import XDisplay  # noqa: E402
from display.waiting import visible_window, wait_until  # noqa: E402
from display.accessible_controls import (ACCESSIBLE_ENVIRONMENT, BUTTON, FIELD,  # noqa: E402
                                         MENU_ITEM, PANEL, AccessibleControls,
                                         ControlNotFound, FocusWatcher)
from display.checks import (WAIT, check, end_window_manager, failures,  # noqa: E402
                            kill_still_running)

VELMORA, VELMORA_SOLVE, SCREENSHOT_DIR, STEP = sys.argv[1:5]
WINDOW_MANAGER = sys.argv[5] if len(sys.argv) > 5 else None
# The icon that the desktop entry installs, which every window must carry.
ICON_48 = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                       "icons", "velmora-48.png")

# The windows' places and the main window's client size below its menu bar,
# which the desktop must see.
FORM1_LEFT, FORM1_TOP = 37, 0
CLIENT_WIDTH, CLIENT_HEIGHT = 746, 528
FORM2_LEFT, FORM2_TOP = 115, 109

# The controls acted on, by the accessible names a screen reader speaks: a
# field by its panel's title and its label, a button or a menu item by its
# text. The tests find them on the screen by these names and click them.
PANEL1, PANEL2 = 'CALCULAR: "Ang"', 'CALCULAR: "A"'
EDIT1 = "CALCULAR: Ang — Introducir: H"
EDIT2 = "CALCULAR: Ang — Introducir: A"
EDIT3 = "CALCULAR: Ang — Introducir: O"
EDIT4 = "CALCULAR: Ang — ANG ="
BUTTON1 = "Calcular: ANG"
ARCHIVO, SALIR = "Archivo", "Salir"
INFORMACION, DATOS_DEL_AUTOR = "Información", "Datos del Autor del Programa"
FORM2_BUTTON1 = "Cerrar y Regresar al Programa"
# A field's context menu in Spanish, as Qt's catalogue words it.
SPANISH_MENU = ["Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Borrar", "Seleccionar todo"]


class StepFailure(Exception):
    """Something the rest of a step depends on did not happen."""


started = []  # every program started, ended at the end of each step
main_window = [None]  # the main window of the program last started
controls = [None]  # the accessible controls of the program last started


def run(*args, timeout=WAIT):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout, check=False)


# The locales the program runs in: C, as most steps have it, and Spanish
# for both Qt's words and the numbers (LC_ALL, which would override them,
# unset).
C_LOCALE = {"LC_ALL": "C.UTF-8"}
SPANISH_LOCALE = {"LANG": "es_ES.UTF-8", "LANGUAGE": "", "LC_ALL": ""}


def start_velmora(locale=C_LOCALE):
    # The X display of xvfb-run, whatever platform the surrounding test run
    # chose for its offscreen tests.
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", **locale, **ACCESSIBLE_ENVIRONMENT)
    env = {name: value for name, value in env.items() if value or name not in locale}
    program = subprocess.Popen([VELMORA], env=env)
    started.append(program)
    controls[0] = AccessibleControls(program.pid, timeout=WAIT)
    window = wait_for_window("^Form1$")
    main_window[0] = window
    # Mapped is not yet ready: the keys go where the focus is, which the
    # window takes a moment later; settling then sees its first paint done.
    wait_for_focus(window)
    settle(window)
    return program, window


def wait_for_focus(window):
    """Waits until the window has the keyboard focus: typed keys go there,
    and a window takes it a moment after it is mapped."""
    display = XDisplay()
    focused = wait_until(lambda: display.focus() == window)
    display.close()
    if not focused:
        raise StepFailure(f"window {window} did not take the keyboard focus within {WAIT} s")


def settle(window):
    """Returns once the program has handled every event that came before,
    and what those events set off: it answers the window manager's ping
    only once it has handled the events before it, and a second ping, sent
    once the first is answered, comes after the paints and other work that
    they queued. A window that closes meanwhile (its program may be ending)
    answers nothing; one that shows and does not answer fails the step."""
    display = XDisplay()
    try:
        for _ in range(2):
            if not display.ping(window, while_shown=True):
                if display.visible(window):
                    raise StepFailure(f"window {window} did not answer a ping within {WAIT} s")
                return
    finally:
        display.close()


def open_menu(title):
    """Clicks a menu of the menu bar and waits for its drop-down to be up
    and the program to have taken it in (keys then go to the menu)."""
    click_control(title, MENU_ITEM)
    display = XDisplay()
    opened = wait_until(display.popups)
    display.close()
    if not opened:
        raise StepFailure(f"the menu {title} did not open within {WAIT} s")
    settle(main_window[0])


def wait_for_window(name):
    """The first visible window whose name matches, once there is one; a
    window that never shows fails the step by its name."""
    window = visible_window(name)
    if window is None:
        raise StepFailure(f"no window named {name} showed within {WAIT} s")
    return window


def window_geometry(window):
    info = run("xwininfo", "-id", str(window)).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


class Client:
    """Screen coordinates of the main window's client area below its menu bar."""

    def __init__(self, window):
        self.left, self.top, width, height = window_geometry(window)
        self.menu_height = height - CLIENT_HEIGHT
        self.width, self.height = width, height - self.menu_height


def click(point):
    run("xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1")
    settle(main_window[0])


def click_control(name, roles=BUTTON):
    """Clicks the middle of the control that shows by that name."""
    click(controls[0].centre(name, roles))


def replace_text(field, text):
    click_control(field, FIELD)
    run("xdotool", "key", "ctrl+a", "BackSpace")
    run("xdotool", "type", "--delay", "20", text)
    settle(main_window[0])


def clipboard_after(*keys):
    run("xdotool", "key", *keys)
    settle(main_window[0])  # the copy is done; the owner answers from its loop
    return run("xclip", "-o", "-selection", "clipboard").stdout


def pixel(picture, point):
    text = run("convert", picture, "-crop", f"1x1+{point[0]}+{point[1]}", "-depth", "8", "txt:-").stdout
    rgb = text.splitlines()[1].split("(")[1].split(")")[0]
    return tuple(int(float(part)) for part in rgb.split(",")[:3])


def solve(*arguments):
    answer = run(VELMORA_SOLVE, *arguments)
    return (answer.stdout + answer.stderr).strip()


def exit_code(program):
    try:
        return program.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
        return "still running"


def send_close_command(window):
    """What a window manager sends when the user closes a window: a
    WM_DELETE_WINDOW client message."""
    display = XDisplay()
    display.close_window(window)
    display.close()


def frame_position(window):
    """The outer frame's top-left: the client area's place less the frame
    that the window manager drew around it (none on bare X)."""
    left, top, _, _ = window_geometry(window)
    display = XDisplay()
    extents = display.cardinals(window, "_NET_FRAME_EXTENTS") or [0, 0, 0, 0]
    display.close()
    return left - extents[0], top - extents[2]


def computation_and_failure_box():
    program, window = start_velmora()
    client = Client(window)
    frame = frame_position(window)
    check(frame == (FORM1_LEFT, FORM1_TOP),
          f"Form1's frame at {FORM1_LEFT},{FORM1_TOP} (is {frame[0]},{frame[1]})")
    check((client.width, client.menu_height > 0) == (CLIENT_WIDTH, True),
          f"client {CLIENT_WIDTH} wide below a menu bar (width {client.width}, "
          f"menu bar {client.menu_height})")

    replace_text(EDIT1, "13")
    replace_text(EDIT2, "12")
    replace_text(EDIT3, "5")
    check_ang_result(lambda: click_control(BUTTON1), "clicked", "H=13", "A=12", "O=5")

    os.makedirs(SCREENSHOT_DIR, exist_ok=True)
    picture = os.path.join(SCREENSHOT_DIR, "e2e-form1.png")
    run("import", "-window", "root", picture)
    # Places in a panel, from its top-left corner, where its colour shows.
    caption_strip = (145, 3)  # right of the caption, above the frame
    inside_frame = (10, 155)  # below the panel's controls
    for panel, name, colour in ((PANEL1, "GroupBox1", (0, 128, 0)),
                                (PANEL2, "GroupBox2", (255, 255, 0))):
        place = controls[0].find(panel, PANEL)
        inside = lambda offset: (place.left + offset[0], place.top + offset[1])
        seen = pixel(picture, inside(caption_strip))
        check(seen == colour, f"{name} is {colour} (caption strip: {seen})")
        # The style may shade the framed area slightly; the colour must stay.
        seen = pixel(picture, inside(inside_frame))
        check(max(abs(a - b) for a, b in zip(seen, colour)) <= 4,
              f"{name} inside its frame is about {colour} ({seen})")

    # A field that is no number: a failure box titled by the program's file
    # name; once it is dismissed the window takes input again.
    replace_text(EDIT2, "abc")
    click_control(BUTTON1)
    box = wait_for_window("^velmora$")
    check(box != window, "a failure box titled 'velmora' appears")
    run("xdotool", "key", "--window", str(box), "Return")
    gone = wait_until(
        lambda: not run("xdotool", "search", "--onlyvisible", "--name", "^velmora$").stdout.split())
    check(gone and program.poll() is None, "the box is dismissed and the program goes on")
    replace_text(EDIT2, "12.5")
    check_ang_result(lambda: click_control(BUTTON1), "clicked after the box", "H=13", "A=12.5", "O=5")

    send_close_command(window)
    check(exit_code(program) == 0, "window manager close ends the program with code 0")


def salir_menu_item():
    program, window = start_velmora()
    open_menu(ARCHIVO)
    click_control(SALIR, MENU_ITEM)
    check(exit_code(program) == 0, "Archivo > Salir ends the program with code 0")


def open_author_window():
    open_menu(INFORMACION)
    click_control(DATOS_DEL_AUTOR, MENU_ITEM)
    return wait_for_window("^Form2$")


def author_window_and_sigterm():
    program, window = start_velmora()
    open_author_window()
    click_control(FORM2_BUTTON1)
    hidden = wait_until(
        lambda: not run("xdotool", "search", "--onlyvisible", "--name", "^Form2$").stdout.split())
    check(hidden and program.poll() is None, "Form2 opens from the menu and its button closes it")

    open_author_window()
    program.send_signal(signal.SIGTERM)
    check(exit_code(program) == 0, "SIGTERM while Form2 is shown ends the program with code 0")


def shown_on_screen(window):
    display = XDisplay()
    shown = display.visible(window)
    display.close()
    return shown


def field_text(field):
    click_control(field, FIELD)
    return clipboard_after("ctrl+a", "ctrl+c").strip()


def check_ang_result(press, how, *inputs):
    """Presses "Calcular: ANG" by calling press(), then checks that the
    panel's result field shows what velmora-solve answers for the inputs."""
    press()
    shown = field_text(EDIT4)
    expected = solve("ang", *inputs)
    check(f"ANG = {shown}" == expected, f"{how}: Edit4 shows '{shown}' ({expected} by velmora-solve)")


def press_key(window, key):
    run("xdotool", "key", key)
    settle(window)


def keypad_and_main_keyboard(window, separator):
    """Types 3, the keypad's decimal key, 5, then the main keyboard's "."
    into Edit1: the keypad key gives the separator the fields read, the main
    keyboard's key its own character."""
    replace_text(EDIT1, "3")
    run("xdotool", "key", "KP_Decimal")
    run("xdotool", "type", "5")
    settle(window)
    typed = field_text(EDIT1)
    check(typed == f"3{separator}5", f"3, keypad decimal key, 5 type '3{separator}5' ({typed!r})")
    run("xdotool", "key", "End", "period")
    settle(window)
    typed = field_text(EDIT1)
    check(typed == f"3{separator}5.", f"the main keyboard's '.' types '.' ({typed!r})")


def keyboard_presses_buttons():
    """Return and the keypad's Enter on a focused button press it, in the
    main window and in an information window."""
    program, window = start_velmora()
    # Three tabs from Edit1 take the focus to "Calcular: ANG".
    click_control(EDIT1, FIELD)
    run("xdotool", "key", "Tab", "Tab", "Tab")
    settle(window)  # the focus has moved before the key arrives
    check_ang_result(lambda: press_key(window, "Return"), "Return on the focused button",
                     "H=5", "A=4", "O=3")

    replace_text(EDIT1, "13")
    replace_text(EDIT2, "12")
    replace_text(EDIT3, "5")
    press_key(window, "Tab")
    check_ang_result(lambda: press_key(window, "KP_Enter"), "keypad Enter on the focused button",
                     "H=13", "A=12", "O=5")
    keypad_and_main_keyboard(window, ".")

    form2 = open_author_window()
    wait_for_focus(form2)
    settle(form2)
    run("xdotool", "key", "Return")  # its only tab stop is its button
    settle(window)
    check(not shown_on_screen(form2) and program.poll() is None,
          "Return on Form2's focused button closes it")
    send_close_command(window)
    check(exit_code(program) == 0, "the program then ends with code 0")


def spanish_words_and_keypad():
    """With a Spanish locale, the words Qt writes for the program are
    Spanish: the failure box's button and a field's context menu, as a
    screen reader finds them (the screenshots show them drawn); and the
    keypad's decimal key types the "," the fields read."""
    program, window = start_velmora(SPANISH_LOCALE)
    keypad_and_main_keyboard(window, ",")

    click_control(EDIT1, FIELD)
    watcher = FocusWatcher(program.pid)
    run("xdotool", "key", "Menu")  # the keyboard's context-menu key
    settle(window)
    run("xdotool", "key", "Down")  # the first entry, as a user steps into the menu
    item = watcher.wait_for(MENU_ITEM)
    watcher.stop()
    check(item is not None, "the field's context menu opens with the focus on an entry")
    os.makedirs(SCREENSHOT_DIR, exist_ok=True)
    run("import", "-window", "root", os.path.join(SCREENSHOT_DIR, "e2e-spanish-menu.png"))
    if item is not None:
        # The menu's entries, without their separators; a name may carry
        # the entry's shortcut after a tab.
        menu = item.get_parent()
        entries = [menu.get_child_at_index(i) for i in range(menu.get_child_count())]
        names = [entry.get_name().split("\t")[0] for entry in entries
                 if entry.get_role() in MENU_ITEM]
        check(names == SPANISH_MENU, f"the field's context menu reads {SPANISH_MENU} ({names})")
    run("xdotool", "key", "Escape")
    settle(window)

    replace_text(EDIT1, "5abc")
    click_control(BUTTON1)
    box = wait_for_window("^velmora$")
    try:
        controls[0].find("Aceptar", BUTTON)
        run("import", "-window", "root", os.path.join(SCREENSHOT_DIR, "e2e-spanish-box.png"))
    except ControlNotFound as error:
        check(False, f"the failure box's button reads 'Aceptar' ({error})")
    run("xdotool", "key", "--window", str(box), "Return")
    send_close_command(window)
    check(exit_code(program) == 0, "the program then ends with code 0")


def sigterm_with_failure_box():
    """A desktop's log-off sends SIGTERM; a failure box that is up must not
    hold the program until someone presses OK."""
    program, window = start_velmora()
    replace_text(EDIT2, "abc")
    click_control(BUTTON1)
    wait_for_window("^velmora$")
    program.send_signal(signal.SIGTERM)
    check(exit_code(program) == 0, "SIGTERM while a failure box is up ends the program with code 0")


def icon_matches_installed(display, window):
    """Whether the window's _NET_WM_ICON holds the installed 48-pixel icon:
    the same alpha everywhere and the same colour wherever it is opaque."""
    values = display.cardinals(window, "_NET_WM_ICON")
    picture = subprocess.run(["convert", ICON_48, "-depth", "8", "rgba:-"],
                             capture_output=True, check=True, timeout=WAIT).stdout
    at = 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        pixels = values[at + 2:at + 2 + width * height]
        at += 2 + width * height
        if (width, height) != (48, 48):
            continue
        for index, argb in enumerate(pixels):
            red, green, blue, alpha = picture[4 * index:4 * index + 4]
            if (argb >> 24) & 255 != alpha:
                return False
            seen = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255)
            if alpha == 255 and max(abs(a - b) for a, b in zip(seen, (red, green, blue))) > 1:
                return False
        return True
    return False


def taskbar_entries(display, pid):
    """The program's windows that a taskbar lists: those the window manager
    manages that are neither transient for another nor asked to be left out."""
    skip = display.atom("_NET_WM_STATE_SKIP_TASKBAR")
    return [window for window in display.cardinals(display.root, "_NET_CLIENT_LIST")
            if display.cardinals(window, "_NET_WM_PID") == [pid]
            and not display.cardinals(window, "WM_TRANSIENT_FOR")
            and skip not in display.cardinals(window, "_NET_WM_STATE")]


def open_tools_window():
    open_menu(INFORMACION)
    run("xdotool", "key", "Down", "Down", "Return")  # its second item
    return wait_for_window("^Form3$")


def settle_in_place(window):
    """Waits until the window manager, if any, has framed the window and
    listed it among its clients, and then until the program has handled
    what that set off: the window is then where it stays."""
    if WINDOW_MANAGER:
        display = XDisplay()
        managed = wait_until(
            lambda: window in display.cardinals(display.root, "_NET_CLIENT_LIST")
            and display.cardinals(window, "_NET_FRAME_EXTENTS"))
        display.close()
        if not managed:
            raise StepFailure(f"{WINDOW_MANAGER} did not frame window {window} within {WAIT} s")
    settle(window)


def wait_until_closed(display, window, name):
    """Waits until the window no longer shows, and the main window has
    handled its closing."""
    if not wait_until(lambda: not display.visible(window)):
        raise StepFailure(f"{name} still shows {WAIT} s after its close command")
    settle(main_window[0])


def information_windows_belong_to_form1():
    """Form2 and Form3 are transient for Form1 (one desktop entry), every
    window carries the installed icon, and Form2 is placed by its frame."""
    program, window = start_velmora()
    display = XDisplay()
    check(icon_matches_installed(display, window), "Form1 carries the installed icon")

    form2 = open_author_window()
    settle_in_place(form2)
    frame = frame_position(form2)
    check(frame == (FORM2_LEFT, FORM2_TOP),
          f"Form2's frame at {FORM2_LEFT},{FORM2_TOP} (is {frame[0]},{frame[1]})")
    check(display.cardinals(form2, "WM_TRANSIENT_FOR") == [window],
          "Form2 is transient for Form1 (WM_TRANSIENT_FOR)")
    check(icon_matches_installed(display, form2), "Form2 carries the installed icon")
    if WINDOW_MANAGER:
        entries = taskbar_entries(display, program.pid)
        check(entries == [window], f"one taskbar entry, Form1, while Form2 is up ({entries})")
    send_close_command(form2)
    wait_until_closed(display, form2, "Form2")

    form3 = open_tools_window()
    settle_in_place(form3)
    check(display.cardinals(form3, "WM_TRANSIENT_FOR") == [window],
          "Form3 is transient for Form1 (WM_TRANSIENT_FOR)")
    check(icon_matches_installed(display, form3), "Form3 carries the installed icon")
    send_close_command(form3)
    wait_until_closed(display, form3, "Form3")

    replace_text(EDIT2, "abc")
    click_control(BUTTON1)
    box = wait_for_window("^velmora$")
    check(icon_matches_installed(display, box), "the failure box carries the installed icon")
    run("xdotool", "key", "--window", str(box), "Return")
    display.close()
    send_close_command(window)
    check(exit_code(program) == 0, "the program then ends with code 0")


def minimized_together():
    """Minimizing either window takes the other with it; restoring the
    program brings both back, and the information window still closes."""
    program, window = start_velmora()
    form2 = open_author_window()
    display = XDisplay()
    both = lambda shown: display.visible(window) == shown and display.visible(form2) == shown
    for minimized, name in ((window, "Form1"), (form2, "Form2")):
        run("xdotool", "windowminimize", str(minimized))
        check(wait_until(lambda: both(False)),
              f"minimizing {name} hides Form1 and Form2 (shown: "
              f"{display.visible(window)}, {display.visible(form2)})")
        run("xdotool", "windowactivate", str(window))
        check(wait_until(lambda: both(True)),
              f"restoring Form1 brings both back (shown: "
              f"{display.visible(window)}, {display.visible(form2)})")
    # Shown again is not yet in place: the program takes in the windows'
    # new state, and where Form2 now stands, before the click.
    settle(form2)
    settle(window)
    click_control(FORM2_BUTTON1)
    check(wait_until(lambda: not display.visible(form2)) and display.ping(window),
          "Form2 then closes by its button and Form1 answers")
    display.close()
    send_close_command(window)
    check(exit_code(program) == 0, "the program then ends with code 0")


def start_window_manager():
    """Starts the window manager with its default settings and waits until
    it has taken the screen."""
    settings = tempfile.mkdtemp()
    manager = subprocess.Popen([WINDOW_MANAGER, "--sm-disable"],
                               env=dict(os.environ, XDG_CONFIG_HOME=settings, HOME=settings),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    display = XDisplay()
    ready = wait_until(lambda: display.cardinals(display.root, "_NET_SUPPORTING_WM_CHECK"))
    display.close()
    if not ready:
        manager.kill()
        sys.exit(f"{WINDOW_MANAGER} did not take the screen")
    return manager


# A busy machine may hold a tapped Return long enough for the server to
# repeat it: once into the failure box, which closes, and again into the
# main window's focused button, which opens a new box.
display = XDisplay()
display.key_repeat_off()
display.close()
manager = start_window_manager() if WINDOW_MANAGER else None
steps = [computation_and_failure_box, salir_menu_item, author_window_and_sigterm,
         keyboard_presses_buttons, sigterm_with_failure_box, information_windows_belong_to_form1,
         spanish_words_and_keypad]
if WINDOW_MANAGER:
    steps.append(minimized_together)  # bare X has no one to minimize a window
if STEP != "all":
    steps = [step for step in steps if step.__name__ == STEP]
    if not steps:
        sys.exit(f"no step {STEP} here")
for step in steps:
    try:
        step()
    except (subprocess.TimeoutExpired, IndexError, ValueError, KeyError,
            ControlNotFound, StepFailure) as error:
        check(False, f"{step.__name__}: {error!r}")
    finally:
        kill_still_running(started)

end_window_manager(manager)
sys.exit(1 if failures else 0)
