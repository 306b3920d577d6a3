#!/usr/bin/env python3
"""Starts the real velmora program on an X display (run it under xvfb-run)
with whatever colour scheme the environment gives it, photographs its three
windows through the X server and measures every text on them: the fill a
control's text is drawn on (its most common colour) against the text (the
pixel farthest from that fill), as the contrast ratio of relative
luminances.

dark:  (a dark scheme in the environment, e.g. QT_QPA_PLATFORMTHEME=gtk3
       GTK_THEME=Adwaita:dark or QT_STYLE_OVERRIDE=Adwaita-Dark) every text
       whose colour or fill comes from the desktop's scheme reaches 4.5:1; the panels keep their fixed colours, and the texts
       whose colour the layout fixes on a fill it fixes keep that colour.
light: (Qt's own light scheme) every panel and text is drawn in exactly the
       colours it always had.

Usage: readability_velmora.py VELMORA WINDOWS_SOURCE_DIR dark|light SCREENSHOT_DIR
"""
import collections
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

# The X connection shared with the other tests that drive the real program.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from x_display import XDisplay  # noqa: E402

VELMORA, UI_DIR, SCHEME, SCREENSHOT_DIR = sys.argv[1:5]
WAIT = 30  # seconds any single step may take before the test gives up
MINIMUM_CONTRAST = 4.5

BLACK, WHITE, GREEN = (0, 0, 0), (255, 255, 255), (0, 128, 0)
# The main window's panels in fixed colours (GroupBox8's desktop colour is a
# fixed teal); GroupBox9 and GroupBox10 take theirs from the scheme.
FIXED_FILLS = {
    "GroupBox1": GREEN, "GroupBox2": (255, 255, 0), "GroupBox3": (0, 255, 255),
    "GroupBox4": (192, 220, 192), "GroupBox5": (166, 202, 240), "GroupBox6": (255, 251, 240),
    "GroupBox7": (160, 160, 164), "GroupBox8": (0, 128, 128),
}
# Panels whose caption (black) and labels (white) the layout colours itself,
# on a fill it fixes too: they look the same in every scheme.
LAYOUT_COLOURED_PANELS = ("GroupBox1", "GroupBox8")
# The text colours the .ui files name, as Qt's light scheme draws them.
LIGHT_COLOURS = {"clGreen": GREEN, "clWindowText": BLACK}

Control = collections.namedtuple("Control",
                                 "window name kind panel left top width height colour")

failures = []
lowest = []  # the lowest contrast measured on a text the scheme colours, and where


def check(condition, what):
    if not condition:
        print("FAILED  " + what, flush=True)
        failures.append(what)


def run(*args):
    return subprocess.run(args, capture_output=True, timeout=WAIT, check=False)


def controls_of(window, ui_file):
    """The controls of a window that show a text, placed in its client area
    as the layout gives them: labels, panel captions, fields and buttons,
    each with the text colour its .ui file names, its own or its window's."""
    found = []

    def colour_of(element, inherited):
        return element.findtext("property[@name='fontColour']/string") or inherited

    def visit(element, panel, left, top, colour):
        for child in element.findall("widget"):
            kind, name = child.get("class"), child.get("name")
            rect = child.find("property[@name='geometry']/rect")
            x, y, width, height = ((int(rect.find(tag).text)
                                    for tag in ("x", "y", "width", "height"))
                                   if rect is not None else (0, 0, 0, 0))
            text = child.findtext("property[@name='text']/string")
            if kind == "QGroupBox":
                # The caption stands in the panel's top rows, above its frame.
                found.append(Control(window, name, "caption", name, left + x, top + y,
                                     width - 3, 14, colour))
                visit(child, name, left + x, top + y, colour)
            elif kind == "QLineEdit" or (kind in ("QLabel", "QPushButton") and text):
                found.append(Control(window, name, kind, panel, left + x, top + y, width, height,
                                     colour_of(child, colour)))
            elif kind == "QWidget":  # the client area
                visit(child, panel, left + x, top + y, colour)

    root = ElementTree.parse(os.path.join(UI_DIR, ui_file)).getroot().find("widget")
    visit(root, None, 0, 0, colour_of(root, "clWindowText"))
    return found


def luminance(colour):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(first, second):
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def drawn_in(text, fill, colour):
    """Whether `text` is `colour` drawn over `fill`: the text's pixels blend
    the two, a thin glyph's strongest pixel still more than half-way."""
    direction = [c - f for c, f in zip(colour, fill)]
    length = sum(d * d for d in direction)
    if length == 0:
        return text == fill
    share = sum((t - f) * d for t, f, d in zip(text, fill, direction)) / length
    off_line = sum((t - f - share * d) ** 2 for t, f, d in zip(text, fill, direction)) ** 0.5
    return share > 0.5 and off_line < 24


class Screenshot:
    """The X server's own pixels of the whole screen, saved to `path`."""

    def __init__(self, path):
        run("import", "-window", "root", path)
        size = run("identify", "-format", "%w %h", path).stdout.split()
        self.width = int(size[0])
        self.pixels = run("convert", path, "-depth", "8", "rgb:-").stdout

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])

    def find(self, colour, left, top):
        """The first pixel of `colour` in rows from `top`, columns from `left`."""
        offset = self.pixels.find(bytes(colour), 3 * (top * self.width + left))
        while offset >= 0 and offset % 3:
            offset = self.pixels.find(bytes(colour), offset + 1)
        return (offset // 3 % self.width, offset // 3 // self.width) if offset >= 0 else None

    def fill_and_text(self, left, top, width, height):
        """The most common colour of the rectangle and the colour farthest from it."""
        colours = collections.Counter(self.pixel(x, y) for y in range(top, top + height)
                                      for x in range(left, left + width))
        fill = colours.most_common(1)[0][0]
        text = max(colours, key=lambda c: sum((a - b) ** 2 for a, b in zip(c, fill)))
        return fill, text


def measured_rectangle(control, origin):
    """Where the text stands: inside a field's or a button's border."""
    inset = {"QLineEdit": 3, "QPushButton": 4}.get(control.kind, 0)
    return (origin[0] + control.left + inset, origin[1] + control.top + inset,
            control.width - 2 * inset, control.height - 2 * inset)


def fixed_by_layout(control):
    return control.panel in LAYOUT_COLOURED_PANELS and control.kind in ("caption", "QLabel")


def light_colour(control):
    """The colour of a text in Qt's light default scheme."""
    if fixed_by_layout(control):
        return BLACK if control.kind == "caption" else WHITE
    return LIGHT_COLOURS[control.colour]


def check_window(shot, controls, origin):
    for control in controls:
        fill, text = shot.fill_and_text(*measured_rectangle(control, origin))
        what = f"{control.window} {control.name}: text {text} on {fill}"
        if control.kind in ("caption", "QLabel") and control.panel in FIXED_FILLS:
            check(fill == FIXED_FILLS[control.panel],
                  f"{what}: the panel keeps its colour {FIXED_FILLS[control.panel]}")
        if SCHEME == "light" or fixed_by_layout(control):
            expected = light_colour(control)
            check(drawn_in(text, fill, expected), f"{what}: drawn as always in {expected}")
        else:
            ratio = contrast(fill, text)
            check(ratio >= MINIMUM_CONTRAST, f"{what}: contrast {ratio:.2f}")
            lowest[:] = min(lowest or [ratio, what], [ratio, what])


def client_origin(window_id):
    values = {}
    for line in run("xwininfo", "-id", str(window_id)).stdout.decode().splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])


def wait_for_window(name):
    found = run("xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{name}$")
    return int(found.stdout.split()[0])


def settle():
    # Input is handled and repainted by the program's own event loop.
    time.sleep(0.8)


def photograph(name):
    os.makedirs(SCREENSHOT_DIR, exist_ok=True)
    return Screenshot(os.path.join(SCREENSHOT_DIR, f"{name}.png"))


def main_window(form1):
    left, top = client_origin(form1)
    # The client area below the menu bar, found by GroupBox1's fixed green
    # at 16,16 in it, whatever the menu bar's height in this scheme.
    corner = photograph("Form1").find(GREEN, left, top)
    origin = (corner[0] - 16, corner[1] - 16)
    controls = controls_of("Form1", "Unit1.ui")
    # A digit in every field, so that each field shows a text to measure.
    for field in (c for c in controls if c.kind == "QLineEdit"):
        run("xdotool", "mousemove", str(origin[0] + field.left + 30),
            str(origin[1] + field.top + 10), "click", "1")
        run("xdotool", "key", "8")
    settle()
    shot = photograph("Form1")
    face = shot.pixel(origin[0] + 730, origin[1] + 515)  # bare client area
    check((contrast(face, WHITE) > contrast(face, BLACK)) == (SCHEME == "dark"),
          f"the window face {face} is {SCHEME}, as the scheme asked for")
    check_window(shot, controls, origin)
    return left, top


def information_window(form1_client, name, item, ui_file):
    # "Información" is the menu bar's second menu; Down steps to its items.
    run("xdotool", "mousemove", str(form1_client[0] + 70), str(form1_client[1] + 8), "click", "1")
    settle()
    run("xdotool", "key", *(["Down"] * item), "Return")
    window = wait_for_window(name)
    settle()
    check_window(photograph(name), controls_of(name, ui_file), client_origin(window))
    display = XDisplay()
    display.close_window(window)  # as its close box does
    display.close()
    settle()


def main():
    env = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb")
    if SCHEME == "light":  # Qt's own scheme, whatever the desktop's
        for variable in ("QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "GTK_THEME"):
            env.pop(variable, None)
    program = subprocess.Popen([VELMORA], env=env)
    try:
        form1 = wait_for_window("Form1")
        settle()
        form1_client = main_window(form1)
        information_window(form1_client, "Form2", 1, "Unit2.ui")
        information_window(form1_client, "Form3", 2, "Unit3.ui")
        check(program.poll() is None, "the program still runs after every measurement")
    finally:
        program.kill()
        program.wait()
    print(f"{SCHEME} scheme: {len(failures)} texts unreadable or changed")
    if lowest:
        print(f"lowest contrast {lowest[0]:.2f}: {lowest[1]}")
    return 1 if failures else 0


sys.exit(main())
