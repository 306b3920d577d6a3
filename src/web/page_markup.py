# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""The HTML of the page's windows, written from their layouts: the main
window's client area with its panels, and the information dialog's two
windows. Positions and sizes go into CSS custom properties (--x, --y, --w,
--h) that page.css places by, so that a narrow screen can stack the panels;
colours into --fill-*, --text-*, --field-text-* and --button-text-* for
each theme."""

import html
from dataclasses import replace

from page_colours import (DEFAULT_FILL, DEFAULT_TEXT, THEMES, ColourError, layout_colour,
                          page_colour, readable_text)
from ui_layout import LayoutError

# The small "o" beside an angle field, which stands for a degree sign, and
# what a screen reader says for it.
DEGREE_MARK = "o"
DEGREES_SPOKEN = "grados"

PANEL_CONTROLS = ("QLabel", "QLineEdit", "QPushButton")

# The menu of the information windows, and which window each action opens.
INFORMATION_MENU = "Informacin1"
AUTHOR_ACTION = "DatosdelAutordelPrograma1"
TOOLS_ACTION = "DatosdelProgramaFuenteusado1"


def _attributes(pairs):
    return "".join(
        f" {name}" if value is True else f' {name}="{html.escape(str(value), quote=True)}"'
        for name, value in pairs if value is not None and value is not False)


def element(tag, pairs=(), content=None):
    """An element with its attributes in the given order; `content` is HTML
    (escape texts with text()); None makes a void element."""
    opening = f"<{tag}{_attributes(pairs)}>"
    return opening if content is None else f"{opening}{content}</{tag}>"


def text(value):
    return html.escape(value, quote=False)


def _style(properties):
    return "".join(f"{name}:{value};" for name, value in properties) or None


def _geometry(widget):
    if widget.rect is None:
        raise LayoutError(f"{widget.name} has no geometry")
    rect = widget.rect
    return [("--x", f"{rect.x}px"), ("--y", f"{rect.y}px"),
            ("--w", f"{rect.width}px"), ("--h", f"{rect.height}px")]


def _font(widget):
    font = widget.font
    properties = []
    if font.family:
        properties.append(("font-family", f'"{font.family}", var(--window-font)'))
    if font.pixel_size:
        properties.append(("font-size", f"{font.pixel_size}px"))
    if font.bold:
        properties.append(("font-weight", "bold"))
    if font.italic:
        properties.append(("font-style", "italic"))
    if font.underline:
        properties.append(("text-decoration", "underline"))
    return properties


def _nearest(chain, attribute, default):
    """The colour identifier that the widget or its nearest parent names, and
    the name of that widget (None for the default)."""
    for widget in reversed(chain):
        if getattr(widget, attribute):
            return getattr(widget, attribute), widget.name
    return default, None


def _colour(named, theme):
    identifier, widget_name = named
    try:
        return layout_colour(identifier, theme)
    except ColourError as error:
        raise LayoutError(f"{widget_name}: {error}") from error


def designed_colours(chain, always=False):
    """The colour properties of the last widget of `chain` (the window first,
    then each parent down to the widget): its fill, if it names one, and the
    readable colours of its own texts (a button's on the button face) and,
    if it holds controls, of its fields' and buttons' texts, in each theme.
    Empty when it names no colour of its own and `always` is not set (it
    inherits them)."""
    widget = chain[-1]
    holds_controls = bool(widget.children) or len(chain) == 1
    own_fill = widget.background_colour is not None
    if not (always or own_fill or widget.font_colour is not None):
        return []
    text_named = _nearest(chain, "font_colour", DEFAULT_TEXT)
    fill_named = _nearest(chain, "background_colour", DEFAULT_FILL)
    properties = []
    for theme in THEMES:
        text_colour = _colour(text_named, theme)
        fill = _colour(fill_named, theme)
        if own_fill:
            properties.append((f"--fill-{theme}", fill.css))
        if widget.kind == "QPushButton":
            button_face = page_colour("button-face", theme)
            properties.append(
                (f"--button-text-{theme}", readable_text(text_colour, button_face).css))
            continue
        properties.append((f"--text-{theme}", readable_text(text_colour, fill).css))
        if holds_controls:
            field_face = layout_colour("clWindow", theme)
            button_face = page_colour("button-face", theme)
            properties += [
                (f"--field-text-{theme}", readable_text(text_colour, field_face).css),
                (f"--button-text-{theme}", readable_text(text_colour, button_face).css),
            ]
    return properties


def _colour_classes(chain, always=False):
    """The classes by which page.css applies a widget's colour properties."""
    classes = []
    if always or chain[-1].font_colour or chain[-1].background_colour:
        classes.append("designed")
    if chain[-1].background_colour:
        classes.append("filled")
    return classes


def _placed(widget, chain, classes, pairs=(), content=None, tag="span"):
    """A widget at its designed place, with its font and colours."""
    style = _geometry(widget) + _font(widget) + designed_colours(chain)
    class_names = " ".join(["placed", *classes, *_colour_classes(chain)])
    return element(tag, [("id", widget.name), ("class", class_names), *pairs,
                         ("style", _style(style))], content)


# --- The main window's panels -------------------------------------------


def _field(widget, chain, unit=None):
    """An edit field; `unit`, the id of a text that names the unit its
    number is in, describes it."""
    return _placed(widget, chain, ["field"], [
        ("type", "text"), ("inputmode", "decimal"), ("autocomplete", "off"),
        ("spellcheck", "false"), ("value", widget.text), ("aria-describedby", unit)],
        tag="input")


def _button(widget, chain):
    return _placed(widget, chain, ["button"], [("type", "button")], text(widget.text),
                   tag="button")


def _label(widget, chain):
    if widget.buddy:
        return _placed(widget, chain, ["label"], [("for", widget.buddy)], text(widget.text),
                       tag="label")
    hidden = "true" if widget.text == DEGREE_MARK else None
    return _placed(widget, chain, ["label"], [("aria-hidden", hidden)], text(widget.text))


def _panel_focus_order(panel, tab_order, layout_name):
    """The panel's fields and buttons in the layout's tab order."""
    focusable = [w for w in panel.children if w.kind in ("QLineEdit", "QPushButton")]
    names = {w.name for w in focusable}
    missing = [w.name for w in focusable if w.name not in tab_order]
    if missing:
        raise LayoutError(f"{layout_name}: {', '.join(missing)} of {panel.name} "
                          "not in the tab order")
    by_name = {w.name: w for w in focusable}
    return [by_name[name] for name in tab_order if name in names]


def _check_panel(panel, layout):
    for widget in panel.children:
        if widget.kind not in PANEL_CONTROLS:
            raise LayoutError(f"{layout.path.name}: {panel.name} holds {widget.name}, a "
                              f"{widget.kind}, which the page cannot show")
        if widget.buddy and widget.buddy not in {w.name for w in panel.children}:
            raise LayoutError(f"{layout.path.name}: {widget.name} labels {widget.buddy}, "
                              f"which is not a field of {panel.name}")


def _marked_field(mark, fields):
    """The field that a degree sign stands beside: the one whose top is a few
    pixels below the sign's and whose right edge is just left of it."""
    for field in fields:
        if 0 <= field.rect.y - mark.rect.y <= 6 and 0 <= mark.rect.x - (
                field.rect.x + field.rect.width) <= 8:
            return field.name
    return None


def _degree_units(labels, fields):
    """For each field beside a degree sign, the id of a hidden text that
    names the unit for screen readers, which do not read the sign."""
    units = {}
    for label in labels:
        if not label.buddy and label.text == DEGREE_MARK:
            field = _marked_field(label, fields)
            if field:
                units[field] = f"{label.name}-unit"
    return units


def panel_markup(panel, window, layout):
    """A panel as a fieldset: its caption, then each field and button in tab
    order, each field after the labels that name it; the labels that name no
    field (degree signs) last. Everything inside keeps its designed place."""
    _check_panel(panel, layout)
    chain = [window, panel]
    parts = [element("legend", [], text(panel.text))]
    labels = [w for w in panel.children if w.kind == "QLabel"]
    units = _degree_units(labels, [w for w in panel.children if w.kind == "QLineEdit"])
    for control in _panel_focus_order(panel, layout.tab_order, layout.path.name):
        if control.kind == "QLineEdit":
            parts += [_label(label, chain + [label]) for label in labels
                      if label.buddy == control.name]
            parts.append(_field(control, chain + [control], units.get(control.name)))
        else:
            parts.append(_button(control, chain + [control]))
    parts += [_label(label, chain + [label]) for label in labels if not label.buddy]
    parts += [element("span", [("id", unit), ("hidden", True)], text(DEGREES_SPOKEN))
              for unit in sorted(set(units.values()))]
    style = _geometry(panel) + _font(panel) + designed_colours(chain, always=True)
    classes = " ".join(["placed", "panel", *_colour_classes(chain, always=True)])
    return element("fieldset", [("id", panel.name), ("class", classes),
                                ("style", _style(style))], "".join(parts))


def _check_tab_order(layout):
    names = {w.name for w in layout.all_widgets()}
    unknown = [name for name in layout.tab_order if name not in names]
    if unknown:
        raise LayoutError(f"{layout.path.name}: the tab order names {', '.join(unknown)}, "
                          "which the layout does not have")


def _picture(widget, chain, picture_source, extra_classes=()):
    description = None
    parts = []
    if widget.accessible_description:
        description = f"{widget.name}-description"
    image = _placed(widget, chain, ["picture", *extra_classes], [
        ("src", picture_source(widget.picture)), ("alt", widget.accessible_name or ""),
        ("aria-describedby", description)], tag="img")
    parts.append(image)
    if description:
        parts.append(element("span", [("id", description), ("hidden", True)],
                             text(widget.accessible_description)))
    return "".join(parts)


# What the page's script and style rely on finding in the main window.
MAIN_WINDOW_WIDGETS = ([f"GroupBox{number}" for number in range(1, 11)] +
                       [f"Button{number}" for number in range(1, 11)] +
                       ["Image1", "StaticText1", "StaticText2", "StaticText3"])


def main_window_markup(layout, picture_source):
    """The client area of the main window: the header strip and empty
    labels, which show nothing, then the panels in their order, then the
    pictures, then the texts, the topmost of which is the page's heading."""
    for name in MAIN_WINDOW_WIDGETS:
        layout.widget(name)
    _check_tab_order(layout)
    window, area = layout.window, layout.client_area
    decorations, panels, pictures, texts = [], [], [], []
    for widget in area.children:
        chain = [window, area, widget]
        if widget.kind == "QGroupBox":
            panels.append(panel_markup(widget, window, layout))
        elif widget.kind == "QLabel" and widget.picture:
            pictures.append(_picture(widget, chain, picture_source))
        elif widget.kind == "QLabel" and widget.text:
            texts.append(widget)
        elif widget.kind == "QLabel" or widget.kind.endswith("HeaderStrip"):
            kind = "header-strip" if widget.kind.endswith("HeaderStrip") else "label"
            decorations.append(_placed(widget, chain, [kind], [("aria-hidden", "true")], ""))
        else:
            raise LayoutError(f"{layout.path.name}: {widget.name}, a {widget.kind}, "
                              "is not something the page can show")
    texts.sort(key=lambda w: (w.rect.y, w.rect.x) if w.rect else (0, 0))
    heading = [_placed(w, [window, area, w], ["static-text"], [], text(w.text),
                       tag="h1" if index == 0 else "p")
               for index, w in enumerate(texts)]
    content = "".join(decorations + panels + pictures + heading)
    size = [("--w", f"{window.rect.width}px"), ("--h", f"{window.rect.height}px")]
    style = size + designed_colours([window], always=True)
    return element("main", [("id", area.name), ("class", "client-area designed"),
                            ("style", _style(style))], content)


# --- The information windows ---------------------------------------------


def _is_rule(value):
    return len(value) > 0 and set(value) == {"-"}


def _information_widget(widget, chain, picture_source, drawn):
    """A text or picture of an information window; `drawn` for a picture
    that the page's script draws into an empty box."""
    if widget.kind != "QLabel":
        raise LayoutError(f"{widget.name}, a {widget.kind}, is not something the page can show")
    if drawn:
        return _placed(widget, chain, ["picture", "drawn-picture"],
                       [("role", "img"), ("aria-label", widget.accessible_name)], "")
    if widget.picture:
        return _picture(widget, chain, picture_source)
    if _is_rule(widget.text):
        return _placed(widget, chain, ["static-text", "rule"], [("aria-hidden", "true")],
                       text(widget.text))
    return _placed(widget, chain, ["static-text"], [], text(widget.text), tag="p")


def information_window_markup(layout, prefix, title, picture_source, drawn_pictures=()):
    """One information window as a section of the information dialog: its
    title, then its texts and pictures in reading order (top to bottom, left
    to right) at their designed places, each id prefixed with `prefix` so as
    not to clash with the main window's. Its button is left out: the dialog
    has one close button for both. Pictures named in `drawn_pictures` are
    drawn by the page's script."""
    window, area = layout.window, layout.client_area
    widgets = [w for w in area.children if w.kind != "QPushButton"]
    for widget in widgets:
        if widget.rect is None:
            raise LayoutError(f"{layout.path.name}: {widget.name} has no geometry")
    widgets.sort(key=lambda w: (w.rect.y, w.rect.x))
    parts = []
    for widget in widgets:
        renamed = replace(widget, name=f"{prefix}-{widget.name}")
        parts.append(_information_widget(renamed, [window, area, renamed], picture_source,
                                         drawn=widget.name in drawn_pictures))
    # As much room below the lowest widget as above the highest.
    height = max(w.rect.bottom for w in widgets) + min(w.rect.y for w in widgets)
    area_style = [("--w", f"{window.rect.width}px"), ("--h", f"{height}px")]
    designed_area = element("div", [("class", "designed-area"), ("style", _style(area_style))],
                            "".join(parts))
    heading = element("h3", [("id", f"{prefix}-title")], text(title))
    style = designed_colours([window], always=True)
    return element("section", [("id", prefix), ("class", "information-window designed"),
                               ("aria-labelledby", f"{prefix}-title"),
                               ("style", _style(style))], heading + designed_area)


def information_markup(main, author, tools, picture_source):
    """The information dialog's contents: its title (the menu's), the author
    window and the tool-credit window under the titles of the menu items
    that open them, and the close button with the author window's button
    text and colours."""
    menu_title, actions = main.menu(INFORMATION_MENU)
    for action in (AUTHOR_ACTION, TOOLS_ACTION):
        if action not in actions:
            raise LayoutError(f"{main.path.name}: the menu {INFORMATION_MENU} has no {action}")
    author_button = author.widget("Button1")
    tools.widget("Button1")
    tools_picture = tools.widget("Image1")
    sections = [
        information_window_markup(author, "Form2", main.action_text(AUTHOR_ACTION),
                                  picture_source),
        information_window_markup(tools, "Form3", main.action_text(TOOLS_ACTION),
                                  picture_source, drawn_pictures=(tools_picture.name,)),
    ]
    close_colours = designed_colours([author.window, author.client_area, author_button],
                                     always=True)
    close = element("button", [("id", "information-close"), ("type", "button"),
                               ("class", "designed"), ("style", _style(close_colours))],
                    text(author_button.text))
    return {
        "INFORMATION_MENU_ID": INFORMATION_MENU,
        "INFORMATION_TITLE": text(menu_title),
        "INFORMATION_WINDOWS": "".join(sections),
        "INFORMATION_CLOSE": close,
    }
