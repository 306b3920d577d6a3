#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Starts the real velmora program on an X display (run it under xvfb-run)
twice and compares its main window, panel by panel, as the X server shows
it: first with Qt's own Fusion style and light scheme, the reference; then
as a desktop session gives a program its widget style and colour scheme
(XDG_CURRENT_DESKTOP=KDE: KDE's platform theme, which loads the Breeze
style; with COLOUR_SCHEME as the user's kdeglobals where one is given).

The window must look as designed whichever style the desktop brings:
  window    the size of the reference, its client area right below the
            menu bar;
  fill      every panel filled with its colour (fixed, or the scheme's);
            a panel of a fixed colour in the very pixels where the
            reference has its fill, so that no frame or tint of another
            style lies over it; every opaque label in its panel's colour;
  caption   in the panel's top-left, where the reference has it, and
            readable against what is drawn under it;
  fields    every field with a visible frame: a ring that stands out from
            the panel and from the field's own face.
A small probe program (PROBE) run in the same environment first tells which
style and colours Qt gives a program there, so that the test cannot pass
with the desktop's style quietly missing.

Usage: desktop_style_velmora.py VELMORA PROBE WINDOWS_SOURCE_DIR STYLE
                                SCREENSHOT_DIR [COLOUR_SCHEME]
"""
import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from screen_measure import (contrast, controls_of, drawn_in, photograph, run, settle,
                            wait_for_window, window_geometry)
# screen_measure has put the tests' folder on the path.
from display.checks import failures  # noqa: E402
from display.checks import check_quietly as check  # noqa: E402

VELMORA, PROBE, UI_DIR, STYLE, SCREENSHOT_DIR = sys.argv[1:6]
COLOUR_SCHEME = sys.argv[6] if len(sys.argv) > 6 else None
UI_FILE = os.path.join(UI_DIR, "Unit1.ui")
MINIMUM_CONTRAST = 4.5
# A frame is visible where its ring differs from what lies on either side
# of it by at least this contrast (Fusion's light frames measure 1.6:1 or
# more).
MINIMUM_FRAME_CONTRAST = 1.3
# Fusion's frame shades the inside of a panel by up to this much in each
# channel of its colour: a panel is filled with its colour within it.
FILL_TOLERANCE = 3
# Pixels of a panel that may differ from the reference in whether they are
# the panel's colour: the edges of glyphs drawn in another text colour.
TOLERATED_PIXELS = 40

BLACK = (0, 0, 0)
FIXED_FILLS = {
    "GroupBox1": (0, 128, 0), "GroupBox2": (255, 255, 0), "GroupBox3": (0, 255, 255),
    "GroupBox4": (192, 220, 192), "GroupBox5": (166, 202, 240), "GroupBox6": (255, 251, 240),
    "GroupBox7": (160, 160, 164), "GroupBox8": (0, 128, 128),
}
# The scheme's colours of the other two panels (cl3DLight, clInfoBk).
SCHEME_FILLS = {"GroupBox9": "Midlight", "GroupBox10": "ToolTipBase"}
# Panels whose caption the layout colours (black) on a fill it fixes.
LAYOUT_COLOURED_PANELS = ("GroupBox1", "GroupBox8")


def rgb(name):
    return tuple(int(name[i:i + 2], 16) for i in (1, 3, 5))


def environment(desktop, config_home):
    """The program's environment: Qt's own style and scheme, or the
    desktop's, with a configuration folder of the test's own."""
    env = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=config_home)
    for variable in ("QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "GTK_THEME",
                     "XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION", "DESKTOP_SESSION"):
        env.pop(variable, None)
    if desktop:
        env["XDG_CURRENT_DESKTOP"] = "KDE"
    return env


def probe(env):
    """The style and the scheme's colours that Qt gives a program in `env`."""
    output = run(PROBE, env=env).stdout.decode()
    return dict(line.split("=", 1) for line in output.splitlines() if "=" in line)


def client_height():
    rect = ElementTree.parse(UI_FILE).getroot().find("widget/property[@name='geometry']/rect")
    return int(rect.find("height").text)


class MainWindow:
    """The main window as the program first shows it in `env`."""

    def __init__(self, env, name):
        program = subprocess.Popen([VELMORA], env=env)
        try:
            form1 = wait_for_window("Form1")
            settle(form1)  # its first paint done
            left, top, width, height = window_geometry(form1)
            self.size = (width, height)
            self.shot = photograph(SCREENSHOT_DIR, name)
            # The client area fills the window below the menu bar.
            self.origin = (left, top + height - client_height())
            check(program.poll() is None, f"{name}: the program runs")
        finally:
            program.kill()
            program.wait()

    def pixel(self, x, y):
        return self.shot.pixel(self.origin[0] + x, self.origin[1] + y)

    def fill_and_text(self, control, inset=0):
        return self.shot.fill_and_text(self.origin[0] + control.left + inset,
                                       self.origin[1] + control.top + inset,
                                       control.width - 2 * inset, control.height - 2 * inset)

    def pixels_of(self, panel, colour):
        """The places in `panel` drawn in its `colour`."""
        return {(x, y) for y in range(panel.top, panel.top + panel.height)
                for x in range(panel.left, panel.left + panel.width)
                if near(self.pixel(x, y), colour)}

    def caption_columns(self, caption, fill):
        """The first and last column of the caption's text, relative to the
        panel."""
        columns = [x - caption.left for x in range(caption.left, caption.left + caption.width)
                   for y in range(caption.top, caption.top + caption.height)
                   if not near(self.pixel(x, y), fill)]
        return (min(columns), max(columns)) if columns else None


def near(colour, fill):
    return all(abs(a - b) <= FILL_TOLERANCE for a, b in zip(colour, fill))


def caption_of(panel, controls):
    """Where the caption stands: the panel's top rows, less the first, which
    the header strip covers on the panels of the first row."""
    caption = next(c for c in controls if c.kind == "caption" and c.panel == panel.name)
    return caption._replace(top=caption.top + 1, height=caption.height - 1)


def fill_of(panel, scheme):
    if panel.name in FIXED_FILLS:
        return FIXED_FILLS[panel.name]
    return rgb(scheme[SCHEME_FILLS[panel.name]])


def ring(window, field):
    """The most common colour of a field's outermost pixels, corners left out."""
    x0, y0 = field.left, field.top
    x1, y1 = field.left + field.width - 1, field.top + field.height - 1
    places = ([(x, y) for x in range(x0 + 3, x1 - 2) for y in (y0, y1)] +
              [(x, y) for y in range(y0 + 3, y1 - 2) for x in (x0, x1)])
    colours = [window.pixel(x, y) for x, y in places]
    return max(set(colours), key=colours.count)


def compare_panel(panel, controls, window, reference, scheme, reference_scheme):
    fill = fill_of(panel, scheme)
    name = panel.name
    drawn_fill, _ = window.fill_and_text(panel)
    check(near(drawn_fill, fill), f"{name}: filled with {drawn_fill}, not its colour {fill}")

    # The fill in the very places where the reference has its own: no frame,
    # tint or box of another style over it. (Only where the reference has the
    # same colour: Fusion's frame shades another colour by other amounts.)
    if name in FIXED_FILLS:
        own = window.pixels_of(panel, fill)
        expected = reference.pixels_of(panel, fill)
        differing = len(own ^ expected)
        check(differing <= TOLERATED_PIXELS,
              f"{name}: {differing} pixels differ from the reference in being the panel's colour")

    for label in (c for c in controls if c.panel == name and c.kind == "QLabel"):
        label_fill, _ = window.fill_and_text(label)
        check(near(label_fill, fill), f"{name} {label.name}: an opaque label in {label_fill} "
                                  f"on its panel's {fill}")

    caption = caption_of(panel, controls)
    columns = window.caption_columns(caption, fill)
    expected_columns = reference.caption_columns(caption, fill_of(panel, reference_scheme))
    check(columns is not None and expected_columns is not None and
          abs(columns[0] - expected_columns[0]) <= 1 and abs(columns[1] - expected_columns[1]) <= 1,
          f"{name}: caption in columns {columns}, the reference's in {expected_columns}")
    under, text = window.fill_and_text(caption)
    if name in LAYOUT_COLOURED_PANELS:
        check(near(under, fill) and drawn_in(text, under, BLACK),
              f"{name}: caption {text} on {under}, the layout's black on {fill}")
    else:
        ratio = contrast(under, text)
        check(ratio >= MINIMUM_CONTRAST, f"{name}: caption {text} on {under}: {ratio:.2f}")

    for field in (c for c in controls if c.panel == name and c.kind == "QLineEdit"):
        frame = ring(window, field)
        face, _ = window.fill_and_text(field, inset=3)
        against_panel, against_face = contrast(frame, fill), contrast(frame, face)
        check(min(against_panel, against_face) >= MINIMUM_FRAME_CONTRAST,
              f"{name} {field.name}: frame {frame} between the panel's {fill} "
              f"({against_panel:.2f}) and the face {face} ({against_face:.2f})")


def main():
    controls = controls_of("Form1", UI_FILE)
    with tempfile.TemporaryDirectory() as plain, tempfile.TemporaryDirectory() as desktop:
        if COLOUR_SCHEME:
            shutil.copyfile(COLOUR_SCHEME, os.path.join(desktop, "kdeglobals"))
        plain_env, desktop_env = environment(False, plain), environment(True, desktop)
        reference_scheme, scheme = probe(plain_env), probe(desktop_env)
        print(f"reference: {reference_scheme}\ndesktop: {scheme}", flush=True)
        if reference_scheme.get("style") != "fusion" or scheme.get("style") != STYLE:
            print(f"the environments give the styles {reference_scheme.get('style')} and "
                  f"{scheme.get('style')}, not fusion and {STYLE}")
            return 1
        if COLOUR_SCHEME:
            parser = configparser.ConfigParser(interpolation=None)
            parser.read(COLOUR_SCHEME)
            window_colour = tuple(
                int(c) for c in parser["Colors:Window"]["BackgroundNormal"].split(","))
            if rgb(scheme["Window"]) != window_colour:
                print(f"the desktop's scheme is not {COLOUR_SCHEME}: window {scheme['Window']}")
                return 1

        reference = MainWindow(plain_env, "fusion")
        window = MainWindow(desktop_env, STYLE)
    check(window.size == reference.size,
          f"the window measures {window.size}, the reference {reference.size}")
    for panel in (c for c in controls if c.kind == "panel"):
        compare_panel(panel, controls, window, reference, scheme, reference_scheme)
    print(f"{STYLE}{' with ' + os.path.basename(COLOUR_SCHEME) if COLOUR_SCHEME else ''}: "
          f"{len(failures)} differences from the reference")
    return 1 if failures else 0


sys.exit(main())
