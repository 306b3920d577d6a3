# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""What the tests that photograph the real program share: the controls of a
window as its .ui file places them, the X server's pixels of the screen,
and the contrast of two colours as relative luminances give it."""
import collections
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

# The X connection shared with the other tests that drive the real program.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from display.x_display import XDisplay  # noqa: E402
from display.waiting import visible_window, wait_until  # noqa: E402
from display.checks import WAIT  # noqa: E402

Control = collections.namedtuple("Control",
                                 "window name kind panel left top width height colour")


def run(*args, env=None):
    return subprocess.run(args, capture_output=True, timeout=WAIT, check=False, env=env)


def controls_of(window, ui_path):
    """The controls of a window that show a text, placed in its client area
    as the layout gives them: labels, panel captions, fields and buttons,
    each with the text colour its .ui file names, its own or its window's;
    and the panels themselves (kind "panel")."""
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
                found.append(Control(window, name, "panel", name, left + x, top + y,
                                     width, height, colour))
                # The caption stands in the panel's top rows, above its frame.
                found.append(Control(window, name, "caption", name, left + x, top + y,
                                     width - 3, 14, colour))
                visit(child, name, left + x, top + y, colour)
            elif kind == "QLineEdit" or (kind in ("QLabel", "QPushButton") and text):
                found.append(Control(window, name, kind, panel, left + x, top + y, width, height,
                                     colour_of(child, colour)))
            elif kind == "QWidget":  # the client area
                visit(child, panel, left + x, top + y, colour)

    root = ElementTree.parse(ui_path).getroot().find("widget")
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

    def colours(self, left, top, width, height):
        return collections.Counter(self.pixel(x, y) for y in range(top, top + height)
                                   for x in range(left, left + width))

    def fill_and_text(self, left, top, width, height):
        """The most common colour of the rectangle and the colour farthest from it."""
        colours = self.colours(left, top, width, height)
        fill = colours.most_common(1)[0][0]
        text = max(colours, key=lambda c: sum((a - b) ** 2 for a, b in zip(c, fill)))
        return fill, text


def window_geometry(window_id):
    """The client area's top-left on the screen, and its width and height."""
    values = {}
    for line in run("xwininfo", "-id", str(window_id)).stdout.decode().splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return tuple(int(values[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y",
                                              "Width", "Height"))


def client_origin(window_id):
    return window_geometry(window_id)[:2]


def wait_for_window(name):
    """The first visible window of that name, once there is one."""
    window = visible_window(f"^{name}$")
    if window is None:
        raise NotSettled(f"no window named {name} showed within {WAIT} s")
    return window


class NotSettled(Exception):
    """The program did not get to where the test can look at it."""


def settle(window):
    """Returns once the program has handled every event sent before and
    drawn what they changed: it answers the window manager's ping only
    once it has handled the events before it, and a second ping, sent once
    the first is answered, comes after the paints that they queued."""
    display = XDisplay()
    try:
        for _ in range(2):
            if not display.ping(window):
                raise NotSettled(f"window {window} did not answer a ping within {WAIT} s")
    finally:
        display.close()


def wait_for_focus(window):
    """Waits until the window has the keyboard focus, where typed keys go:
    a window takes it a moment after it is mapped."""
    display = XDisplay()
    try:
        if not wait_until(lambda: display.focus() == window):
            raise NotSettled(f"window {window} did not take the keyboard focus within {WAIT} s")
    finally:
        display.close()


def wait_for_menu(window):
    """Waits until a menu of the window has dropped down and the program
    has taken it in, so that keys go to the menu."""
    display = XDisplay()
    try:
        if not wait_until(display.popups):
            raise NotSettled(f"no menu dropped down within {WAIT} s")
    finally:
        display.close()
    settle(window)


def wait_until_closed(window, owner):
    """Waits until the window no longer shows and `owner`, the window that
    stays, has handled its closing and drawn itself again."""
    display = XDisplay()
    try:
        if not wait_until(lambda: not display.visible(window)):
            raise NotSettled(f"window {window} still shows {WAIT} s after its close command")
    finally:
        display.close()
    settle(owner)


def photograph(folder, name):
    os.makedirs(folder, exist_ok=True)
    return Screenshot(os.path.join(folder, f"{name}.png"))
