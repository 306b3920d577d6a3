# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""A shot of the page held against the main window's design: the page's
face light or dark as the scheme asks, each panel in its designed fill, at
its designed size and place (stacked in order on a narrow screen) with its
controls where the layout puts them, and its caption and labels readable
on the pixels drawn."""
import collections

from display.checks import check
from screen_measure import contrast, drawn_in
from shot_checks import text_contrast

MINIMUM_CONTRAST = 4.5
WHITE, BLACK = (255, 255, 255), (0, 0, 0)


def _listed(problems):
    return "".join(f"\n          {problem}" for problem in problems)


def check_face(name, shot, scheme):
    """The page's face, the shot's most common colour, is light or dark as
    the scheme asks."""
    face = collections.Counter(colour for _, _, colour in
                               shot.colours((0, 0, shot.width, shot.height))).most_common(1)[0][0]
    dark = contrast(face, WHITE) > contrast(face, BLACK)
    check(dark == (scheme == "dark"), f"{name}: the page's face {face} is {scheme}")


def check_fills_designed(name, panels, fills, fixed):
    """Each panel's fill is opaque, and the colour the layout names where
    that is a fixed one; the system colours' the page chooses."""
    wrong = [f"{panel.name}: {fills[panel.name]}, designed "
             f"{panel.fill} {fixed.get(panel.fill, '(chosen by the page)')}"
             for panel in panels
             if fills[panel.name] is None
             or fills[panel.name] != fixed.get(panel.fill, fills[panel.name])]
    check(not wrong, f"{name}: every panel is filled with its designed colour, opaque"
          + _listed(wrong))


def check_panel_places(name, wide, width, geometry, panels):
    """The panels at their designed sizes: on a wide screen where the
    layout puts them, on a narrow one one above another in order 1 to 10,
    the page no wider than the screen. False when a panel is missing."""
    places = geometry["panels"]
    missing = [panel.name for panel in panels if not places[panel.name]]
    if missing:
        check(False, f"{name}: no panel {', '.join(missing)} on the page")
        return False
    sizes = [f"{panel.name}: {places[panel.name][2:]}, designed {list(panel.rect[2:])}"
             for panel in panels if places[panel.name][2:] != list(panel.rect[2:])]
    check(not sizes, f"{name}: every panel has its designed size" + _listed(sizes))
    if wide:
        first = panels[0]
        origin = [places[first.name][0] - first.rect[0], places[first.name][1] - first.rect[1]]
        moved = [f"{panel.name}: at {places[panel.name][:2]}" for panel in panels
                 if places[panel.name][:2] != [origin[0] + panel.rect[0],
                                               origin[1] + panel.rect[1]]]
        check(not moved, f"{name}: the panels stand where the layout puts them "
                         f"(its client area at {origin})" + _listed(moved))
    else:
        tops = [places[panel.name][1] for panel in panels]
        stacked = all(places[a.name][1] + places[a.name][3] <= places[b.name][1]
                      for a, b in zip(panels, panels[1:]))
        check(stacked, f"{name}: the panels stand one above another in order 1 to 10 "
                       f"(tops {tops})")
        check(geometry["page"][0] <= width,
              f"{name}: the page is no wider than the screen ({geometry['page'][0]} px)")
    return True


def controls_in_panels(geometry, panels):
    """Each control's place in its panel: [x, y, width, height] from the
    panel's top left."""
    inside = {}
    for panel in panels:
        left, top = geometry["panels"][panel.name][:2]
        for child in panel.children:
            place = geometry["elements"][child]
            inside[child] = place and [round(place[0] - left, 2), round(place[1] - top, 2),
                                       place[2], place[3]]
    return inside


def check_controls_in_panels(name, inside, inside_wide, panels):
    """Each panel's fields, buttons and labels keep their places in it at
    every size, and the fields and buttons stand where the layout puts
    them, at their designed sizes."""
    moved = [f"{child}: {inside[child]}, on the wide screen {inside_wide[child]}"
             for child in inside if inside_wide and inside[child] != inside_wide[child]]
    check(not moved, f"{name}: each panel's controls keep their places in it at every size"
          + _listed(moved))
    designed = {child: list(rect) for panel in panels for child, rect in panel.children.items()
                if child.startswith(("Edit", "Button"))}
    off = [f"{child}: {inside[child]}, designed {designed[child]}"
           for child in designed if inside[child] != designed[child]]
    check(not off, f"{name}: the fields and buttons stand in their panels where the layout "
                   "puts them, at their designed sizes" + _listed(off))


def check_texts(name, shot, geometry, panels, fills, fixed):
    """Each caption and label, measured on the pixels drawn, by the rule of
    the desktop program's readability test: drawn on its panel's fill; a
    text whose colour the layout fixes (white on GroupBox1's green and
    GroupBox8's teal, their black captions) in that colour, as designed,
    whatever contrast the two designed colours give; every other text, whose
    colour the page chooses for the scheme, with a contrast of 4.5:1 at
    least."""
    problems, lowest = [], {}
    for panel in panels:
        texts = [(f"{panel.name} caption", geometry["captions"][panel.name],
                  panel.caption_colour)]
        texts += [(label.name, geometry["elements"][label.name], label.colour)
                  for label in panel.texts]
        for what, place, colour in texts:
            if not place:
                problems.append(f"{what}: not on the page")
                continue
            fill, text, ratio = text_contrast(shot, place)
            designed = fixed.get(colour)
            kind = "designed" if designed else "chosen"
            if kind not in lowest or ratio < lowest[kind][0]:
                lowest[kind] = (ratio, what)
            if fill != fills[panel.name]:
                problems.append(f"{what}: drawn on {fill}, not on its panel's {fills[panel.name]}")
            elif designed and not drawn_in(text, fill, designed):
                problems.append(f"{what}: text {text} on {fill} is not its designed {colour} "
                                f"{designed}")
            elif not designed and ratio < MINIMUM_CONTRAST:
                problems.append(f"{what}: text {text} on {fill}, contrast {ratio:.2f}")
    measured = "; ".join(f"lowest contrast of a text in {kind} colours {ratio:.2f} ({what})"
                         for kind, (ratio, what) in sorted(lowest.items()))
    check(not problems, f"{name}: every caption and label is readable on its panel's fill "
                        f"({measured})" + _listed(problems))
