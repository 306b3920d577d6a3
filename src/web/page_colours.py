# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""The colours of the web page: what each colour identifier of the layouts
stands for in the light and the dark theme, and the text colour that stays
readable on each fill, by the same rule as the desktop program's windows."""

from dataclasses import dataclass

THEMES = ("light", "dark")

# The colours the layouts fix: the same in both themes. "clBackground" is
# the desktop's background, a colour of the scheme on the desktop; the
# program fixes it to this dark teal, on which white text is readable.
FIXED_COLOURS = {
    "clBlack": (0, 0, 0),
    "clWhite": (255, 255, 255),
    "clGreen": (0, 128, 0),
    "clYellow": (255, 255, 0),
    "clAqua": (0, 255, 255),
    "clMoneyGreen": (192, 220, 192),
    "clSkyBlue": (166, 202, 240),
    "clCream": (255, 251, 240),
    "clMedGray": (160, 160, 164),
    "clBackground": (0, 128, 128),
}

# The desktop's scheme colours, which the page chooses for each theme, after
# the desktop's light and dark schemes. The light button face is 240 grey:
# on it the author window's green text keeps 4.5:1.
SCHEME_COLOURS = {
    "clBtnFace": {"light": (240, 240, 240), "dark": (50, 50, 50)},
    "cl3DLight": {"light": (202, 202, 202), "dark": (42, 42, 42)},
    "clInfoBk": {"light": (255, 255, 220), "dark": (255, 255, 220)},
    "clWindow": {"light": (255, 255, 255), "dark": (36, 36, 36)},
    "clWindowText": {"light": (0, 0, 0), "dark": (255, 255, 255)},
}

# The page's own faces, which no layout names: buttons, and the frames of
# fields and buttons.
PAGE_COLOURS = {
    "button-face": {"light": (250, 250, 250), "dark": (68, 68, 68)},
    "control-frame": {"light": (118, 118, 118), "dark": (150, 150, 150)},
}

# The least contrast a text keeps on its fill, unless the layout fixes both.
MINIMUM_TEXT_CONTRAST = 4.5

# What a widget inherits when neither it nor any parent names a colour.
DEFAULT_TEXT = "clWindowText"
DEFAULT_FILL = "clBtnFace"


class ColourError(Exception):
    """A colour identifier that the page does not know."""


@dataclass(frozen=True)
class Colour:
    rgb: tuple[int, int, int]
    # True for a colour the layout fixes, False for one of the scheme.
    fixed: bool

    @property
    def css(self):
        return "#{:02x}{:02x}{:02x}".format(*self.rgb)


def layout_colour(identifier, theme):
    """The colour that `identifier` names in `theme`."""
    if identifier in FIXED_COLOURS:
        return Colour(FIXED_COLOURS[identifier], fixed=True)
    if identifier in SCHEME_COLOURS:
        return Colour(SCHEME_COLOURS[identifier][theme], fixed=False)
    raise ColourError(f"unknown colour identifier {identifier!r}")


def page_colour(name, theme):
    """One of the page's own faces ("button-face"), a colour of the scheme."""
    return Colour(PAGE_COLOURS[name][theme], fixed=False)


def _luminance(rgb):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4

    red, green, blue = (linear(channel) for channel in rgb)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast_ratio(first, second):
    """WCAG's contrast ratio of two RGB colours: 1 to 21."""
    lighter, darker = sorted((_luminance(first), _luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def _is_light(rgb):
    return contrast_ratio(rgb, (0, 0, 0)) >= contrast_ratio(rgb, (255, 255, 255))


def readable_text(text, fill):
    """The colour to write a text of colour `text` in on `fill` (both
    Colours). The layout's own pairings stand, and so does any text that
    contrasts enough. Otherwise a text of the layout stays as drawn on a light
    fill (the layouts were drawn on light faces), and any other text turns
    black or white, whichever contrasts more with the fill."""
    if text.fixed and fill.fixed:
        return text
    if contrast_ratio(text.rgb, fill.rgb) >= MINIMUM_TEXT_CONTRAST:
        return text
    if text.fixed and _is_light(fill.rgb):
        return text
    return Colour((0, 0, 0) if _is_light(fill.rgb) else (255, 255, 255), fixed=False)


def scheme_custom_properties(theme):
    """CSS custom properties for the scheme's colours and the page's faces in
    `theme`, as "--clBtnFace:#f0f0f0;..."."""
    entries = [(name, values[theme]) for name, values in SCHEME_COLOURS.items()]
    entries += [(name, values[theme]) for name, values in PAGE_COLOURS.items()]
    entries += [(name, rgb) for name, rgb in FIXED_COLOURS.items()]
    return "".join(f"--{name}:{Colour(rgb, False).css};" for name, rgb in entries)
