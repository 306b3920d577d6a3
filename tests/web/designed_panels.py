# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""The ten panels of the main window as its layout file designs them: each
panel's caption, fill, controls and their places, which field holds which
quantity (from the label that names it), the keyboard order, and the fixed
RGB values of the colour identifiers."""
import collections
import re
import xml.etree.ElementTree as ElementTree

Panel = collections.namedtuple(
    "Panel", "name number caption caption_colour fill rect button button_text inputs results texts "
             "children")
# A field with the quantity its label names ("Introducir: H" or "H =").
Field = collections.namedtuple("Field", "name quantity initial_text")
# A label: its text, the field it names (None for the degree sign) and its
# text colour.
Label = collections.namedtuple("Label", "name text buddy colour")
# What a text is drawn in where the layout names no colour.
WINDOW_TEXT = "clWindowText"

INPUT_LABEL = re.compile(r"^Introducir: (\w+)$")
RESULT_LABEL = re.compile(r"^(\w+) =$")


def _property(widget, name):
    element = widget.find(f"property[@name='{name}']")
    return None if element is None or not len(element) else element[0]


def _text(widget, name):
    element = _property(widget, name)
    return element.text or "" if element is not None else ""


def _rect(widget):
    rect = _property(widget, "geometry")
    return tuple(int(rect.find(tag).text) for tag in ("x", "y", "width", "height"))


def _panel(box, window_colour):
    # A panel's text colour is its labels' too, unless a label names its own.
    colour = _text(box, "fontColour") or window_colour
    number = int(box.get("name").removeprefix("GroupBox"))
    labels, edits, button = [], {}, None
    children = {}
    for widget in box.findall("widget"):
        kind, name = widget.get("class"), widget.get("name")
        children[name] = _rect(widget)
        if kind == "QLabel":
            labels.append(Label(name, _text(widget, "text"), _text(widget, "buddy") or None,
                                _text(widget, "fontColour") or colour))
        elif kind == "QLineEdit":
            edits[name] = _text(widget, "text")
        elif kind == "QPushButton":
            button = widget
    inputs, results = [], []
    for label in labels:
        for pattern, fields in ((INPUT_LABEL, inputs), (RESULT_LABEL, results)):
            found = pattern.match(label.text)
            if found and label.buddy:
                fields.append(Field(label.buddy, found.group(1), edits[label.buddy]))
    # Top to bottom, as they are read on the screen.
    inputs.sort(key=lambda field: children[field.name][1])
    results.sort(key=lambda field: children[field.name][1])
    return Panel(box.get("name"), number, _text(box, "title"), colour,
                 _text(box, "backgroundColour"),
                 _rect(box), button.get("name"), _text(button, "text"), inputs, results,
                 labels, children)


def designed_panels(ui_path):
    """The panels of the main window, in order GroupBox1 to GroupBox10."""
    window = ElementTree.parse(ui_path).getroot().find("widget")
    window_colour = _text(window, "fontColour") or WINDOW_TEXT
    boxes = [w for w in window.iter("widget") if w.get("class") == "QGroupBox"]
    return sorted((_panel(box, window_colour) for box in boxes), key=lambda panel: panel.number)


def designed_tab_order(ui_path, panels):
    """The keyboard order: each panel's controls in the order of the
    layout's tab stops, the panels in order 1 to 10."""
    stops = [stop.text for stop in ElementTree.parse(ui_path).getroot().iter("tabstop")]
    panel_of = {child: panel.number for panel in panels for child in panel.children}
    return sorted((stop for stop in stops if stop in panel_of), key=lambda stop: panel_of[stop])


def fixed_colours(colours_source, colours_header):
    """The colour identifiers with a fixed RGB value, from the table in
    layout_colours.cpp and the constants it names from its header."""
    constants = {name: tuple(int(c) for c in rgb) for name, *rgb in re.findall(
        r"(\w+) = qRgb\((\d+), (\d+), (\d+)\)", open(colours_header, encoding="utf-8").read())}
    table = open(colours_source, encoding="utf-8").read()
    fixed = {name: tuple(int(c) for c in rgb) for name, *rgb in re.findall(
        r'\{"(\w+)", qRgb\((\d+), (\d+), (\d+)\)\}', table)}
    for name, constant in re.findall(r'\{"(\w+)", (k\w+)\}', table):
        fixed[name] = constants[constant]
    return fixed
