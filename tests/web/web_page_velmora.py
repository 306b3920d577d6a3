#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Opens velmora.html from disk in headless Chromium and uses it from the
keyboard alone, as a Spanish and as an English reader:

- the panels' captions, labels, fields (with their first texts) and buttons
  as the main window's layout (src/windows/Unit1.ui) designs them;
- Tab visits every panel control once, in the layout's keyboard order
  (its tab stops, panel by panel), and Shift+Tab goes back the same way;
- each of the ten panels filled (the focus moved with Tab and Shift+Tab,
  each field's text selected with Control+A and typed over), its button
  pressed with Enter or Space, and its results read from the page: they
  must be what the native `velmora-solve --batch --arithmetic portable`
  answers to the same case, with the separator of the browser's language
  (',' for es-ES, '.' for en-US), which the keypad's decimal key types;
  the live region announces them;
- a text that is no number, and a second result that fails after the first
  is written: the failure dialog with velmora-solve's failure text, its
  one button focused, the first result kept, and the focus back on the
  panel's button once the dialog is closed;
- screenshots at 1280x800 and at 390x844 (a phone), light and dark: the
  panels where the layout puts them and in their fills, every caption and
  label readable on its fill, and each shot compared with its reference in
  tests/web/reference (see shot_checks.py for what may differ).

Usage: web_page_velmora.py PAGE VELMORA_SOLVE [--output DIR] [--update-references]

PAGE is the built velmora.html, VELMORA_SOLVE a native velmora-solve (for
example build/src/cli/velmora-solve of the default preset). When a shot
differs from its reference, the new shot and a picture of the differences
are written to DIR (by default a new folder in /tmp), which the message
names. --update-references writes the shots as the new references, with
the panels' places in reference/layout.json, and the light ones as the
README's docs/web-page.png and docs/web-page-phone.png; look at them
before committing them.
"""
import argparse
import os
import pathlib
import sys
import tempfile
import time

# The modules beside this script and the shared ones stay as they are in
# the source tree: no compiled copies beside them.
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
# The checks shared with the tests that drive the desktop program, and its
# contrast measures.
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "readability"))
from display.checks import WAIT, check, failures  # noqa: E402
from computations import check_computations  # noqa: E402
from designed_panels import designed_panels, designed_tab_order, fixed_colours  # noqa: E402
from devtools import Chromium, DevToolsError  # noqa: E402
from native_solver import NativeSolver  # noqa: E402
from page_structure import check_designed_texts, check_tab_order  # noqa: E402
from shots import ShotSession  # noqa: E402
from velmora_page import VelmoraPage  # noqa: E402

WINDOWS = os.path.join(SOURCE, "src", "windows")
UI = os.path.join(WINDOWS, "Unit1.ui")
REFERENCE_DIR = os.path.join(HERE, "reference")
DOCS_DIR = os.path.join(SOURCE, "docs")
# The browser's language and the decimal separator it gives the page.
LANGUAGES = (("es-ES", ","), ("en-US", "."))


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("page")
    parser.add_argument("velmora_solve")
    parser.add_argument("--output", help="where a failed comparison's shots are written")
    parser.add_argument("--update-references", action="store_true")
    return parser.parse_args()


def commands_of_panels(solver, panels):
    """The native command of each panel's button, checked to read the
    quantities the panel's input labels name."""
    operations = solver.operations()
    for panel, (command, inputs) in zip(panels, operations):
        quantities = [field.quantity for field in panel.inputs]
        if sorted(quantities) != sorted(inputs):
            raise RuntimeError(f"{panel.name} reads {quantities}, velmora-solve's operation "
                               f"{command} {inputs}")
    return [command for command, _ in operations]


class Timer:
    """How long each stage took, printed at the end."""

    def __init__(self):
        self.stages, self.start = [], time.monotonic()

    def lap(self, stage):
        now = time.monotonic()
        self.stages.append((stage, now - self.start))
        self.start = now

    def report(self):
        print("times: " + ", ".join(f"{stage} {seconds:.1f} s" for stage, seconds in self.stages))


def use_page(browser, url, language, separator, context, timer):
    page = VelmoraPage(browser, url)
    page.load()
    timer.lap(f"{language} page ready")
    check(page.evaluate("navigator.language") == language,
          f"{language}: the browser tells the page its reader's language is {language}")
    if language == LANGUAGES[0][0]:
        check_designed_texts(page, context["panels"])
        ShotSession(page, context["panels"], context["colours"], REFERENCE_DIR,
                    context["output"], context["update"], DOCS_DIR).run()
        timer.lap("screenshots")
    check_tab_order(page, context["tab_order"], language)
    timer.lap(f"{language} tab order")
    check_computations(page, context["panels"], context["commands"], context["solver"],
                       separator, language)
    timer.lap(f"{language} computations")


def main():
    args = arguments()
    timer = Timer()
    for path in (args.page, args.velmora_solve):
        if not os.path.exists(path):
            print(f"{path} does not exist; build it first", file=sys.stderr)
            return 1
    panels = designed_panels(UI)
    solver = NativeSolver(args.velmora_solve, WAIT)
    output = args.output or tempfile.mkdtemp(prefix="velmora-web-")
    os.makedirs(output, exist_ok=True)
    context = {
        "panels": panels, "solver": solver, "output": output, "update": args.update_references,
        "tab_order": designed_tab_order(UI, panels),
        "commands": commands_of_panels(solver, panels),
        "colours": fixed_colours(os.path.join(WINDOWS, "layout_colours.cpp"),
                                 os.path.join(WINDOWS, "layout_colours.h")),
    }
    url = pathlib.Path(args.page).resolve().as_uri()
    log = os.path.join(output, "chromium.log")
    for language, separator in LANGUAGES:
        try:
            with Chromium(language, log, WAIT) as browser:
                use_page(browser, url, language, separator, context, timer)
        except DevToolsError as error:
            check(False, f"{language}: {error} (Chromium's messages: {log})")
    timer.report()
    print(f"{len(failures)} checks failed" if failures else "every check passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
