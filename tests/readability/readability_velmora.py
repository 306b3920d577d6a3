#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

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
import os
import subprocess
import sys

# The X connection shared with the other tests that drive the real program.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from display.x_display import XDisplay  # noqa: E402
from display.checks import failures  # noqa: E402
from display.checks import check_quietly as check  # noqa: E402
from screen_measure import (client_origin, contrast, controls_of, drawn_in, run,  # noqa: E402
                            settle, wait_for_focus, wait_for_menu, wait_for_window,
                            wait_until_closed)
from screen_measure import photograph as photograph_into  # noqa: E402

VELMORA, UI_DIR, SCHEME, SCREENSHOT_DIR = sys.argv[1:5]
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

lowest = []  # the lowest contrast measured on a text the scheme colours, and where


def texts_of(window, ui_file):
    """The controls of a window that show a text."""
    return [c for c in controls_of(window, os.path.join(UI_DIR, ui_file)) if c.kind != "panel"]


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


def photograph(name):
    return photograph_into(SCREENSHOT_DIR, name)


def main_window(form1):
    left, top = client_origin(form1)
    # The client area below the menu bar, found by GroupBox1's fixed green
    # at 16,16 in it, whatever the menu bar's height in this scheme.
    corner = photograph("Form1").find(GREEN, left, top)
    origin = (corner[0] - 16, corner[1] - 16)
    controls = texts_of("Form1", "Unit1.ui")
    # A digit in every field, so that each field shows a text to measure.
    for field in (c for c in controls if c.kind == "QLineEdit"):
        run("xdotool", "mousemove", str(origin[0] + field.left + 30),
            str(origin[1] + field.top + 10), "click", "1")
        run("xdotool", "key", "8")
    settle(form1)  # the digits typed and drawn
    shot = photograph("Form1")
    face = shot.pixel(origin[0] + 730, origin[1] + 515)  # bare client area
    check((contrast(face, WHITE) > contrast(face, BLACK)) == (SCHEME == "dark"),
          f"the window face {face} is {SCHEME}, as the scheme asked for")
    check_window(shot, controls, origin)
    return left, top


def information_window(form1, form1_client, name, item, ui_file):
    # "Información" is the menu bar's second menu; Down steps to its items.
    run("xdotool", "mousemove", str(form1_client[0] + 70), str(form1_client[1] + 8), "click", "1")
    wait_for_menu(form1)
    run("xdotool", "key", *(["Down"] * item), "Return")
    window = wait_for_window(name)
    settle(window)  # its first paint
    check_window(photograph(name), texts_of(name, ui_file), client_origin(window))
    display = XDisplay()
    display.close_window(window)  # as its close box does
    display.close()
    wait_until_closed(window, form1)


def main():
    env = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb")
    if SCHEME == "light":  # Qt's own scheme, whatever the desktop's
        for variable in ("QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "GTK_THEME"):
            env.pop(variable, None)
    program = subprocess.Popen([VELMORA], env=env)
    try:
        form1 = wait_for_window("Form1")
        # Mapped is not yet ready: the digits typed go where the focus is,
        # which the window takes a moment later; then its first paint.
        wait_for_focus(form1)
        settle(form1)
        form1_client = main_window(form1)
        information_window(form1, form1_client, "Form2", 1, "Unit2.ui")
        information_window(form1, form1_client, "Form3", 2, "Unit3.ui")
        check(program.poll() is None, "the program still runs after every measurement")
    finally:
        program.kill()
        program.wait()
    print(f"{SCHEME} scheme: {len(failures)} texts unreadable or changed")
    if lowest:
        print(f"lowest contrast {lowest[0]:.2f}: {lowest[1]}")
    return 1 if failures else 0


sys.exit(main())
