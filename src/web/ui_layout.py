# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Reads a window layout (.ui file): its widgets with their geometry, texts,
fonts and colour identifiers, its tab order and its menus, as plain data for
the web page. Anything the page cannot stand without raises LayoutError."""

import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass, field
from pathlib import Path


class LayoutError(Exception):
    """A layout that the page cannot be built from."""


@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    @property
    def bottom(self):
        return self.y + self.height


@dataclass
class Font:
    """What a widget's font changes of the font it inherits."""

    pixel_size: int | None = None
    family: str | None = None
    bold: bool = False
    italic: bool = False
    underline: bool = False


@dataclass
class Widget:
    name: str
    kind: str
    rect: Rect | None
    text: str = ""
    buddy: str | None = None
    font: Font = field(default_factory=Font)
    # Colour identifiers ("clGreen"), as the layout names them.
    font_colour: str | None = None
    background_colour: str | None = None
    accessible_name: str | None = None
    accessible_description: str | None = None
    # The picture a label shows, as a resource path (":/pictures/...").
    picture: str | None = None
    children: list["Widget"] = field(default_factory=list)

    def descendants(self):
        for child in self.children:
            yield child
            yield from child.descendants()


@dataclass
class Layout:
    """One window: its top widget, the widgets of its client area in the
    layout's order, its tab order and the texts of its menus and actions."""

    path: Path
    window: Widget
    client_area: Widget
    tab_order: list[str]
    # Each menu's title and the names of its actions, in order.
    menus: dict[str, tuple[str, list[str]]]
    action_texts: dict[str, str]

    def all_widgets(self):
        yield self.window
        yield from self.window.descendants()

    def widget(self, name):
        for candidate in self.all_widgets():
            if candidate.name == name:
                return candidate
        raise LayoutError(f"{self.path.name}: the layout has no widget {name}")

    def menu(self, name):
        """The title of the menu `name` and its actions' names."""
        if name not in self.menus:
            raise LayoutError(f"{self.path.name}: the layout has no menu {name}")
        return self.menus[name]

    def action_text(self, name):
        if name not in self.action_texts:
            raise LayoutError(f"{self.path.name}: the layout has no action {name}")
        return self.action_texts[name]


def _child_property(element, name):
    for prop in element.findall("property"):
        if prop.get("name") == name:
            return prop
    return None


def _string_property(element, name):
    prop = _child_property(element, name)
    if prop is None:
        return None
    value = prop.find("string")
    if value is None:
        value = prop.find("cstring")
    if value is None:
        value = prop.find("pixmap")
    if value is None:
        return None
    return value.text or ""


def _number_property(element, name):
    prop = _child_property(element, name)
    if prop is None or prop.find("number") is None:
        return None
    return int(prop.find("number").text)


def _rect(element, path):
    prop = _child_property(element, "geometry")
    if prop is None:
        return None
    rect = prop.find("rect")
    try:
        return Rect(*(int(rect.find(part).text) for part in ("x", "y", "width", "height")))
    except (AttributeError, TypeError, ValueError) as error:
        raise LayoutError(f"{path.name}: {element.get('name')} has a malformed geometry") from error


def _font(element, path):
    font = Font(pixel_size=_number_property(element, "fontPixelSize"))
    prop = _child_property(element, "font")
    if prop is None:
        return font
    for part in prop.find("font"):
        if part.tag in ("bold", "italic", "underline"):
            setattr(font, part.tag, part.text == "true")
        elif part.tag == "family":
            font.family = part.text
        elif part.tag == "pointsize":
            # The layouts are drawn at 96 pixels per inch.
            font.pixel_size = round(int(part.text) * 96 / 72)
        else:
            raise LayoutError(
                f"{path.name}: {element.get('name')} sets a font's {part.tag}, "
                "which the page does not know")
    return font


def _widget(element, path):
    widget = Widget(
        name=element.get("name"),
        kind=element.get("class"),
        rect=_rect(element, path),
        text=_string_property(element, "text") or "",
        buddy=_string_property(element, "buddy"),
        font=_font(element, path),
        font_colour=_string_property(element, "fontColour"),
        background_colour=_string_property(element, "backgroundColour"),
        accessible_name=_string_property(element, "accessibleName"),
        accessible_description=_string_property(element, "accessibleDescription"),
        picture=_string_property(element, "pixmap") or _string_property(element, "pictureResource"),
    )
    if element.tag == "widget" and element.get("class") == "QGroupBox":
        widget.text = _string_property(element, "title") or ""
    widget.children = [_widget(child, path) for child in element.findall("widget")]
    return widget


def read_layout(path):
    """The layout of the .ui file at `path`."""
    path = Path(path)
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        raise LayoutError(f"{path}: {error}") from error
    top = root.find("widget")
    if top is None:
        raise LayoutError(f"{path.name}: no window")
    window = _widget(top, path)
    client_area = next((w for w in window.children if w.name == "ClientArea"), None)
    if client_area is None:
        raise LayoutError(f"{path.name}: the window has no ClientArea")
    tab_order = [stop.text for stop in root.findall("tabstops/tabstop")]
    menus = {
        menu.get("name"): (_string_property(menu, "title") or "",
                           [action.get("name") for action in menu.findall("addaction")])
        for menu in top.iter("widget") if menu.get("class") == "QMenu"
    }
    action_texts = {
        action.get("name"): _string_property(action, "text") or ""
        for action in top.iter("action")
    }
    return Layout(path, window, client_area, tab_order, menus, action_texts)
