#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Checks the web page's generator, src/web/make_page.py, against the real
window layouts: every panel, label, field and button of Unit1.ui is on the
page with its id, text and place; the keyboard order within each panel is
the layout's tab order; the fills are the colours the layouts name and the
texts on them readable; the pictures and scripts are inlined intact; the
same inputs give the same bytes; and a broken layout stops the generator.

    python3 tests/web/make_page_test.py

The engine is not needed: a short stand-in script, which computes nothing,
is inlined in its place."""

import base64
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from html.parser import HTMLParser
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
MAKE_PAGE = ROOT / "src" / "web" / "make_page.py"
UI_DIR = ROOT / "src" / "windows"
RESOURCES = ROOT / "resources"

# Inlined in the engine's place: it holds what would end or confuse a
# <script> element if it were copied as it stands.
STAND_IN_ENGINE = ('var VelmoraEngine = function () {\n'
                   '  return Promise.reject(new Error("</script><!-- <SCRIPT> </SCRIPT>"));\n'
                   '};\n')

# The colours the layouts fix, as the main window's design gives them.
FIXED_COLOURS = {
    "clBlack": (0, 0, 0), "clWhite": (255, 255, 255), "clGreen": (0, 128, 0),
    "clYellow": (255, 255, 0), "clAqua": (0, 255, 255), "clMoneyGreen": (192, 220, 192),
    "clSkyBlue": (166, 202, 240), "clCream": (255, 251, 240), "clMedGray": (160, 160, 164),
    "clBackground": (0, 128, 128),
}

VOID_ELEMENTS = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                 "source", "track", "wbr"}


class Node:
    def __init__(self, tag, attributes, parent):
        self.tag = tag
        self.attributes = dict(attributes)
        self.parent = parent
        self.children = []
        self.texts = []

    def text(self):
        return "".join(self.texts) + "".join(child.text() for child in self.children)

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def ancestors(self):
        node = self.parent
        while node is not None:
            yield node
            node = node.parent

    def style(self):
        """The element's inline style as a dict of property to value."""
        declarations = self.attributes.get("style") or ""
        return dict(part.split(":", 1) for part in declarations.split(";") if part)


class TreeBuilder(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Node("#document", {}, None)
        self.current = self.root

    def handle_starttag(self, tag, attributes):
        node = Node(tag, attributes, self.current)
        self.current.children.append(node)
        if tag not in VOID_ELEMENTS:
            self.current = node

    def handle_startendtag(self, tag, attributes):
        self.current.children.append(Node(tag, attributes, self.current))

    def handle_endtag(self, tag):
        if tag in VOID_ELEMENTS:
            return
        node = self.current
        while node.tag != tag:
            node = node.parent
            if node is None:
                raise AssertionError(f"</{tag}> closes no open element")
        self.current = node.parent

    def handle_data(self, data):
        self.current.texts.append(data)


def parse_page(page):
    builder = TreeBuilder()
    builder.feed(page)
    builder.close()
    return builder.root


def rgb(css):
    match = re.fullmatch(r"#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})", css.strip())
    if not match:
        raise AssertionError(f"{css!r} is not a colour")
    return tuple(int(part, 16) for part in match.groups())


def contrast(first, second):
    def luminance(colour):
        def linear(channel):
            channel /= 255
            return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
        red, green, blue = (linear(channel) for channel in colour)
        return 0.2126 * red + 0.7152 * green + 0.0722 * blue

    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def run_generator(ui_dir, output, engine):
    return subprocess.run(
        [sys.executable, str(MAKE_PAGE), "--ui-dir", str(ui_dir), "--resources", str(RESOURCES),
         "--engine", str(engine), "--output", str(output)],
        capture_output=True, text=True, check=False)


def layout_widgets(path):
    """The .ui file's root, and each widget element with its name."""
    root = ElementTree.parse(path).getroot()
    return root, {w.get("name"): w for w in root.iter("widget")}


def ui_property(widget, name):
    for prop in widget.findall("property"):
        if prop.get("name") == name:
            value = prop[0]
            if value.tag == "rect":
                return tuple(int(value.find(p).text) for p in ("x", "y", "width", "height"))
            return value.text or ""
    return None


class GeneratedPage(unittest.TestCase):
    """The page made from the real layouts and pictures."""

    @classmethod
    def setUpClass(cls):
        cls.work = Path(tempfile.mkdtemp(prefix="make-page-test-"))
        cls.engine = cls.work / "engine.js"
        cls.engine.write_text(STAND_IN_ENGINE, encoding="utf-8")
        cls.output = cls.work / "velmora.html"
        result = run_generator(UI_DIR, cls.output, cls.engine)
        if result.returncode != 0:
            raise AssertionError(f"make_page.py failed: {result.stderr}")
        cls.bytes = cls.output.read_bytes()
        cls.page = cls.bytes.decode("utf-8")
        cls.document = parse_page(cls.page)
        cls.by_id = {}
        for node in cls.document.walk():
            if "id" in node.attributes:
                if node.attributes["id"] in cls.by_id:
                    raise AssertionError(f"the id {node.attributes['id']} is used twice")
                cls.by_id[node.attributes["id"]] = node
        cls.main_root, cls.main_widgets = layout_widgets(UI_DIR / "Unit1.ui")
        cls.panels = [w for w in cls.main_root.iter("widget") if w.get("class") == "QGroupBox"]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def element(self, element_id):
        self.assertIn(element_id, self.by_id, f"the page has no element {element_id}")
        return self.by_id[element_id]

    def assert_placed(self, node, rect):
        style = node.style()
        placed = tuple(int(style.get(f"--{p}", "nan").removesuffix("px"))
                       for p in ("x", "y", "w", "h"))
        self.assertEqual(placed, rect, f"{node.attributes['id']} is not at its designed place")

    def scheme_colour(self, name, theme):
        """A colour of the page's scheme (--clWindow ...) in `theme`."""
        light, dark = re.search(r":root\{([^}]*)\}\s*@media \(prefers-color-scheme: dark\)"
                                r"\{:root\{([^}]*)\}\}", self.page).groups()
        declarations = dict(part.split(":", 1) for part in
                            (light if theme == "light" else dark).split(";") if part)
        return rgb(declarations[f"--{name}"])

    def inherited(self, node, prop):
        for candidate in [node, *node.ancestors()]:
            if prop in candidate.style():
                return rgb(candidate.style()[prop])
        raise AssertionError(f"{node.attributes.get('id')} inherits no {prop}")

    def test_the_page_frame_holds_what_the_browser_test_relies_on(self):
        html = next(n for n in self.document.walk() if n.tag == "html")
        self.assertEqual(html.attributes.get("lang"), "es")
        self.assertEqual(next(n for n in self.document.walk() if n.tag == "title").text(),
                         "Velmora")
        self.assertEqual(self.element("announcement").attributes.get("aria-live"), "polite")
        failure = self.element("failure-box")
        self.assertEqual(failure.tag, "dialog")
        self.assertEqual(failure.attributes.get("aria-labelledby"), "failure-title")
        self.assertEqual(failure.attributes.get("aria-describedby"), "failure-message")
        self.assertEqual(self.element("failure-title").text(), "Velmora")
        self.assertEqual(self.element("failure-ok").text(), "Aceptar")
        self.assertEqual(self.element("information").tag, "dialog")

    def test_every_panel_label_field_and_button_is_on_the_page_as_designed(self):
        for panel in self.panels:
            name = panel.get("name")
            with self.subTest(panel=name):
                fieldset = self.element(name)
                self.assertEqual(fieldset.tag, "fieldset")
                self.assertIn("panel", fieldset.attributes["class"].split())
                legend = fieldset.children[0]
                self.assertEqual((legend.tag, legend.text()),
                                 ("legend", ui_property(panel, "title")))
                self.assert_placed(fieldset, ui_property(panel, "geometry"))
            for widget in panel.findall("widget"):
                widget_name = widget.get("name")
                with self.subTest(widget=widget_name):
                    node = self.element(widget_name)
                    self.assertIn(fieldset, list(node.ancestors()))
                    self.assert_placed(node, ui_property(widget, "geometry"))
                    self.check_control(node, widget)

    def check_control(self, node, widget):
        kind, text = widget.get("class"), ui_property(widget, "text") or ""
        if kind == "QLabel" and ui_property(widget, "buddy"):
            self.assertEqual(node.tag, "label")
            self.assertEqual(node.attributes.get("for"), ui_property(widget, "buddy"))
            self.assertEqual(node.text(), text)
        elif kind == "QLabel":
            self.assertEqual((node.tag, node.text()), ("span", "o"))
            self.assertEqual(node.attributes.get("aria-hidden"), "true")
        elif kind == "QLineEdit":
            self.assertEqual(node.tag, "input")
            expected = {"type": "text", "inputmode": "decimal", "autocomplete": "off",
                        "spellcheck": "false", "value": text}
            self.assertEqual({k: node.attributes.get(k) for k in expected}, expected)
        else:
            self.assertEqual((node.tag, node.attributes.get("type"), node.text()),
                             ("button", "button", text))

    def test_only_the_designed_fields_start_with_a_text(self):
        started = {node.attributes["id"]: node.attributes["value"]
                   for node in self.document.walk()
                   if node.tag == "input" and node.attributes.get("value")}
        self.assertEqual(started, {"Edit1": "5", "Edit2": "4", "Edit3": "3",
                                   "Edit17": "3", "Edit18": "4"})

    def test_keyboard_order_within_each_panel_is_the_layouts_tab_order(self):
        tab_order = [stop.text for stop in self.main_root.iter("tabstop")]
        for panel in self.panels:
            with self.subTest(panel=panel.get("name")):
                fieldset = self.element(panel.get("name"))
                focusable = [n.attributes["id"] for n in fieldset.walk()
                             if n.tag in ("input", "button")]
                self.assertEqual(focusable, [name for name in tab_order if name in focusable])
                self.assertEqual(sorted(focusable),
                                 sorted(w.get("name") for w in panel.findall("widget")
                                        if w.get("class") != "QLabel"))
        # The design's own surprise: the first input field comes last.
        focusable = [n.attributes["id"] for n in self.element("GroupBox6").walk()
                     if n.tag in ("input", "button")]
        self.assertEqual(focusable, ["Edit21", "Edit23", "Edit24", "Button6", "Edit22"])
        # The document's order is the keyboard's: no control reorders it.
        reordered = [n.attributes["id"] for n in self.document.walk()
                     if n.attributes.get("tabindex") not in (None, "0", "-1")]
        self.assertEqual(reordered, [])

    def test_panels_then_diagram_then_heading_in_document_order(self):
        ids = [n.attributes["id"] for n in self.element("ClientArea").walk()
               if "id" in n.attributes]
        panels = [i for i in ids if i.startswith("GroupBox")]
        self.assertEqual(panels, [f"GroupBox{n}" for n in range(1, 11)])
        order = [ids.index(i) for i in ("GroupBox10", "Image1", "StaticText1", "StaticText2",
                                        "StaticText3")]
        self.assertEqual(order, sorted(order))
        for name in ("Image1", "StaticText1", "StaticText2", "StaticText3"):
            with self.subTest(widget=name):
                self.assert_placed(self.element(name),
                                   ui_property(self.main_widgets[name], "geometry"))
                if name.startswith("StaticText"):
                    self.assertEqual(self.element(name).text(),
                                     ui_property(self.main_widgets[name], "text"))

    def test_fills_are_the_colours_the_layout_names(self):
        for panel in self.panels:
            identifier = ui_property(panel, "backgroundColour")
            fieldset = self.element(panel.get("name"))
            for theme in ("light", "dark"):
                with self.subTest(panel=panel.get("name"), theme=theme):
                    expected = FIXED_COLOURS.get(identifier) or self.scheme_colour(identifier,
                                                                                   theme)
                    self.assertEqual(rgb(fieldset.style()[f"--fill-{theme}"]), expected)
        # The page gives the scheme's fills a colour of each theme.
        self.assertNotEqual(self.scheme_colour("cl3DLight", "light"),
                            self.scheme_colour("cl3DLight", "dark"))

    def test_texts_stay_readable_on_their_fills_in_both_themes(self):
        designed_pairs = 0
        for panel in self.panels:
            fieldset = self.element(panel.get("name"))
            texts = [fieldset, *(n for n in fieldset.walk()
                                 if n.tag in ("label", "span") and "hidden" not in n.attributes)]
            fills_fixed = ui_property(panel, "backgroundColour") in FIXED_COLOURS
            for theme in ("light", "dark"):
                fill = rgb(fieldset.style()[f"--fill-{theme}"])
                for node in texts:
                    with self.subTest(text=node.attributes["id"], theme=theme):
                        colour = self.inherited(node, f"--text-{theme}")
                        widget = self.main_widgets[node.attributes["id"]]
                        own = ui_property(widget, "fontColour") or ui_property(panel, "fontColour")
                        if fills_fixed and own in FIXED_COLOURS:
                            # The design pairs these itself: they stand as drawn.
                            self.assertEqual(colour, FIXED_COLOURS[own])
                            designed_pairs += 1
                        else:
                            self.assertGreaterEqual(contrast(colour, fill), 4.5)
                field_text = self.inherited(fieldset, f"--field-text-{theme}")
                button_text = self.inherited(fieldset, f"--button-text-{theme}")
                self.assertGreaterEqual(
                    contrast(field_text, self.scheme_colour("clWindow", theme)), 4.5)
                self.assertGreaterEqual(
                    contrast(button_text, self.scheme_colour("button-face", theme)), 4.5)
        self.assertGreater(designed_pairs, 0)

    def test_the_labels_of_the_green_and_teal_panels_are_white(self):
        for panel_name in ("GroupBox1", "GroupBox8"):
            for node in self.element(panel_name).walk():
                if node.tag in ("label", "span") and "hidden" not in node.attributes:
                    for theme in ("light", "dark"):
                        self.assertEqual(self.inherited(node, f"--text-{theme}"),
                                         (255, 255, 255), node.attributes["id"])

    def test_angle_fields_are_described_in_degrees(self):
        # The "o" beside an angle field, hidden from screen readers, stands
        # for a degree sign: the field says its unit instead.
        described = {}
        for node in self.element("ClientArea").walk():
            if node.tag == "input" and "aria-describedby" in node.attributes:
                described[node.attributes["id"]] = \
                    self.element(node.attributes["aria-describedby"]).text()
        beside_sign = {}
        for panel in self.panels:
            widgets = panel.findall("widget")
            for sign in (w for w in widgets if ui_property(w, "text") == "o"):
                x, y, _, _ = ui_property(sign, "geometry")
                for field in (w for w in widgets if w.get("class") == "QLineEdit"):
                    fx, fy, width, _ = ui_property(field, "geometry")
                    if fy == y + 3 and fx + width <= x:
                        beside_sign[field.get("name")] = "grados"
        self.assertEqual(len(beside_sign), 10)
        self.assertEqual(described, beside_sign)

    def scripts(self):
        return [n.text() for n in self.document.walk() if n.tag == "script"]

    def test_the_engine_and_the_page_script_are_inlined_whole(self):
        engine, script = self.scripts()
        self.assertNotRegex(engine, re.compile("</script|<!--", re.IGNORECASE))
        unescaped = re.sub(r"<\\(/script)", r"<\1", engine, flags=re.IGNORECASE)
        self.assertEqual(unescaped.replace("<\\!--", "<!--").strip(), STAND_IN_ENGINE.strip())
        page_js = (ROOT / "src" / "web" / "page.js").read_text(encoding="utf-8")
        self.assertEqual(script.strip(), page_js.strip())

    def test_the_pictures_are_inlined_byte_for_byte(self):
        for element_id, resource in (("Image1", "triangle-diagram.png"),
                                     ("Form2-Image1", "author-portrait.jpg")):
            with self.subTest(picture=element_id):
                source = self.element(element_id).attributes["src"]
                media, data = re.fullmatch(r"data:(image/\w+);base64,(.*)", source).groups()
                self.assertEqual(media, "image/png" if resource.endswith(".png") else "image/jpeg")
                self.assertEqual(base64.b64decode(data), (RESOURCES / resource).read_bytes())
        self.assertEqual(self.element("Image1").attributes["alt"],
                         ui_property(self.main_widgets["Image1"], "accessibleName"))

    def test_the_information_dialog_holds_both_information_windows(self):
        information = self.element("information")
        for unit, prefix in (("Unit2.ui", "Form2"), ("Unit3.ui", "Form3")):
            _, widgets = layout_widgets(UI_DIR / unit)
            for name, widget in widgets.items():
                if not name.startswith("StaticText"):
                    continue
                with self.subTest(widget=f"{prefix}-{name}"):
                    node = self.element(f"{prefix}-{name}")
                    self.assertIn(information, list(node.ancestors()))
                    self.assertEqual(node.text(), ui_property(widget, "text"))
                    self.assert_placed(node, ui_property(widget, "geometry"))
        _, author = layout_widgets(UI_DIR / "Unit2.ui")
        self.assertEqual(self.element("information-close").text(),
                         ui_property(author["Button1"], "text"))
        _, tools = layout_widgets(UI_DIR / "Unit3.ui")
        picture = self.element("Form3-Image1")
        self.assertEqual(picture.attributes.get("role"), "img")
        self.assertEqual(picture.attributes.get("aria-label"),
                         ui_property(tools["Image1"], "accessibleName"))

    def test_the_same_inputs_give_the_same_bytes(self):
        again = self.work / "again.html"
        result = run_generator(UI_DIR, again, self.engine)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(again.read_bytes(), self.bytes)


def remove_widget(name):
    def change(root):
        for parent in root.iter():
            for child in list(parent):
                if child.tag == "widget" and child.get("name") == name:
                    parent.remove(child)
                    return
        raise AssertionError(f"no widget {name} to remove")
    return change


def replace_property(name, old, new):
    def change(root):
        for prop in root.iter("property"):
            if prop.get("name") == name and prop[0].text == old:
                prop[0].text = new
                return
        raise AssertionError(f"no {name} {old} to replace")
    return change


def remove_tabstop(name):
    def change(root):
        tabstops = root.find("tabstops")
        tabstops.remove(next(t for t in tabstops if t.text == name))
    return change


def add_tabstop(name):
    def change(root):
        stop = ElementTree.SubElement(root.find("tabstops"), "tabstop")
        stop.text = name
    return change


class BrokenLayouts(unittest.TestCase):
    """A layout that the page cannot be built from stops the generator with
    a message naming the culprit, and leaves no page behind."""

    CASES = [
        # (what is broken, the change to Unit1.ui, words the message must hold)
        ("unknown panel colour", replace_property("backgroundColour", "clYellow", "clYelow"),
         ["clYelow", "GroupBox2"]),
        ("unknown label colour", replace_property("fontColour", "clWhite", "clSnow"),
         ["clSnow", "Label1"]),
        ("field gone that a label names", remove_widget("Edit4"), ["Edit4"]),
        ("diagram gone", remove_widget("Image1"), ["Image1"]),
        ("panel gone", remove_widget("GroupBox7"), ["GroupBox7"]),
        ("field outside the tab order", remove_tabstop("Edit22"), ["Edit22", "tab order"]),
        ("tab stop naming nothing", add_tabstop("Edit99"), ["Edit99"]),
    ]

    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix="make-page-broken-"))
        self.engine = self.work / "engine.js"
        self.engine.write_text(STAND_IN_ENGINE, encoding="utf-8")

    def tearDown(self):
        shutil.rmtree(self.work)

    def test_each_broken_layout_stops_the_generator(self):
        for what, change, words in self.CASES:
            with self.subTest(what):
                ui_dir = self.work / what.replace(" ", "-")
                shutil.copytree(UI_DIR, ui_dir, ignore=shutil.ignore_patterns("*.cpp", "*.h"))
                tree = ElementTree.parse(ui_dir / "Unit1.ui")
                change(tree.getroot())
                tree.write(ui_dir / "Unit1.ui", encoding="UTF-8", xml_declaration=True)
                output = ui_dir / "velmora.html"
                result = run_generator(ui_dir, output, self.engine)
                self.assertEqual(result.returncode, 1, result.stderr)
                for word in words:
                    self.assertIn(word, result.stderr)
                self.assertFalse(output.exists())
                self.assertEqual(list(ui_dir.glob("*.partial")), [])

    def test_an_unchanged_copy_of_the_layouts_makes_a_page(self):
        # The changes above are what fails, not the copying.
        ui_dir = self.work / "unchanged"
        shutil.copytree(UI_DIR, ui_dir, ignore=shutil.ignore_patterns("*.cpp", "*.h"))
        tree = ElementTree.parse(ui_dir / "Unit1.ui")
        tree.write(ui_dir / "Unit1.ui", encoding="UTF-8", xml_declaration=True)
        result = run_generator(ui_dir, ui_dir / "velmora.html", self.engine)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
