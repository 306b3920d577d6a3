#!/usr/bin/env python3
"""Drives the real velmora program on an X display (run it under xvfb-run):
the main window's place and colours, a computation checked against
velmora-solve, a failure box, the author window opened from the menu with
the mouse and closed by its button, and the three ways the program ends (the
window manager's close command, the Salir menu item, SIGTERM during a modal
showing), each with exit code 0.

Usage: e2e_velmora.py VELMORA VELMORA_SOLVE SCREENSHOT_DIR
"""
import os
import signal
import subprocess
import sys
import time

# The X connection shared with the other tests that drive the real program.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from x_display import XDisplay  # noqa: E402

VELMORA, VELMORA_SOLVE, SCREENSHOT_DIR = sys.argv[1:4]
WAIT = 30  # seconds any single step may take before the test gives up

# The main window's layout: outer left/top, client size below the menu bar,
# and controls as (panel left, panel top, control left, control top).
FORM1_LEFT, FORM1_TOP = 37, 0
CLIENT_WIDTH, CLIENT_HEIGHT = 746, 528
GROUPBOX1 = (16, 16)
GROUPBOX2 = (192, 16)
EDIT1, EDIT2, EDIT3, BUTTON1, EDIT4 = (72, 24), (72, 48), (72, 72), (16, 96), (72, 128)
FORM2_BUTTON1 = (360, 264)  # in Form2's client area

failures = []
started = []  # every program started, ended at the end of each step


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what, flush=True)
    if not condition:
        failures.append(what)


def run(*args, timeout=WAIT):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout, check=False)


def start_velmora():
    # The X display of xvfb-run, whatever platform the surrounding test run
    # chose for its offscreen tests.
    env = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([VELMORA], env=env)
    started.append(program)
    window = wait_for_window("^Form1$")
    # Mapped is not yet ready: give the program's first paint and focus a
    # moment before any input arrives.
    time.sleep(0.5)
    return program, window


def wait_for_window(name):
    found = run("xdotool", "search", "--sync", "--onlyvisible", "--name", name)
    return int(found.stdout.split()[0])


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

    def point(self, panel, control=(0, 0), inside=(5, 5)):
        return (self.left + panel[0] + control[0] + inside[0],
                self.top + self.menu_height + panel[1] + control[1] + inside[1])


def click(point):
    run("xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1")


def replace_text(point, text):
    click(point)
    run("xdotool", "key", "ctrl+a", "BackSpace")
    run("xdotool", "type", "--delay", "20", text)


def clipboard_after(*keys):
    run("xdotool", "key", *keys)
    time.sleep(0.3)  # the owner answers the selection request from its own loop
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


def computation_and_failure_box():
    program, window = start_velmora()
    client = Client(window)
    check((client.left, client.top) == (FORM1_LEFT, FORM1_TOP),
          f"Form1 at {FORM1_LEFT},{FORM1_TOP} (is {client.left},{client.top})")
    check((client.width, client.menu_height > 0) == (CLIENT_WIDTH, True),
          f"client {CLIENT_WIDTH} wide below a menu bar (width {client.width}, "
          f"menu bar {client.menu_height})")

    replace_text(client.point(GROUPBOX1, EDIT1), "13")
    replace_text(client.point(GROUPBOX1, EDIT2), "12")
    replace_text(client.point(GROUPBOX1, EDIT3), "5")
    click(client.point(GROUPBOX1, BUTTON1, (60, 12)))
    click(client.point(GROUPBOX1, EDIT4))
    shown = clipboard_after("ctrl+a", "ctrl+c").strip()
    expected = solve("ang", "H=13", "A=12", "O=5")
    check(f"ANG = {shown}" == expected, f"Edit4 shows '{shown}' ({expected} by velmora-solve)")

    os.makedirs(SCREENSHOT_DIR, exist_ok=True)
    picture = os.path.join(SCREENSHOT_DIR, "e2e-form1.png")
    run("import", "-window", "root", picture)
    caption_strip = (140, -2)  # right of the caption, above the frame
    inside_frame = (5, 150)  # below the panel's controls
    for panel, name, colour in ((GROUPBOX1, "GroupBox1", (0, 128, 0)),
                                (GROUPBOX2, "GroupBox2", (255, 255, 0))):
        seen = pixel(picture, client.point(panel, caption_strip))
        check(seen == colour, f"{name} is {colour} (caption strip: {seen})")
        # The style may shade the framed area slightly; the colour must stay.
        seen = pixel(picture, client.point(panel, inside_frame))
        check(max(abs(a - b) for a, b in zip(seen, colour)) <= 4,
              f"{name} inside its frame is about {colour} ({seen})")

    # A field that is no number: a failure box titled by the program's file
    # name; once it is dismissed the window takes input again.
    replace_text(client.point(GROUPBOX1, EDIT2), "abc")
    click(client.point(GROUPBOX1, BUTTON1, (60, 12)))
    box = wait_for_window("^velmora$")
    check(box != window, "a failure box titled 'velmora' appears")
    run("xdotool", "key", "--window", str(box), "Return")
    time.sleep(0.5)
    gone = not run("xdotool", "search", "--onlyvisible", "--name", "^velmora$").stdout.split()
    check(gone and program.poll() is None, "the box is dismissed and the program goes on")
    replace_text(client.point(GROUPBOX1, EDIT2), "12.5")
    click(client.point(GROUPBOX1, BUTTON1, (60, 12)))
    click(client.point(GROUPBOX1, EDIT4))
    shown = clipboard_after("ctrl+a", "ctrl+c").strip()
    expected = solve("ang", "H=13", "A=12.5", "O=5")
    check(f"ANG = {shown}" == expected, f"then Edit4 shows '{shown}' ({expected})")

    send_close_command(window)
    check(exit_code(program) == 0, "window manager close ends the program with code 0")


def salir_menu_item():
    program, window = start_velmora()
    client = Client(window)
    click((client.left + 20, client.top + client.menu_height // 2))  # "Archivo"
    time.sleep(0.6)
    click((client.left + 40, client.top + client.menu_height + 10))  # its first item, "Salir"
    check(exit_code(program) == 0, "Archivo > Salir ends the program with code 0")


def open_author_window(client):
    archivo_width = 50
    click((client.left + archivo_width + 20, client.top + client.menu_height // 2))  # "Información"
    time.sleep(0.6)
    click((client.left + archivo_width + 40, client.top + client.menu_height + 10))  # its first item
    return wait_for_window("^Form2$")


def author_window_and_sigterm():
    program, window = start_velmora()
    client = Client(window)
    form2 = open_author_window(client)
    left, top, _, _ = window_geometry(form2)
    close_button = (left + FORM2_BUTTON1[0] + 60, top + FORM2_BUTTON1[1] + 15)
    click(close_button)  # "Cerrar y Regresar al Programa"
    time.sleep(0.5)
    hidden = not run("xdotool", "search", "--onlyvisible", "--name", "^Form2$").stdout.split()
    check(hidden and program.poll() is None, "Form2 opens from the menu and its button closes it")

    open_author_window(client)
    program.send_signal(signal.SIGTERM)
    check(exit_code(program) == 0, "SIGTERM while Form2 is shown ends the program with code 0")


for step in (computation_and_failure_box, salir_menu_item, author_window_and_sigterm):
    try:
        step()
    except (subprocess.TimeoutExpired, IndexError, ValueError, KeyError) as error:
        check(False, f"{step.__name__}: {error!r}")
    finally:
        for program in started:
            if program.poll() is None:
                program.kill()
                program.wait()
        started.clear()

sys.exit(1 if failures else 0)
