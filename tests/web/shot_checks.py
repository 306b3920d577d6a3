# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Screenshots of the page measured against their references and for the
readability of their texts: the panels' fills pixel for pixel, which pixels
differ away from the texts and what share differs anywhere, a picture of
where they differ, and the contrast of a text with the fill it is drawn
on."""
import collections
import math
import re

from picture import Picture
from screen_measure import contrast

# Of all the pixels of a shot, the share that may differ from the reference
# (any channel by any amount). The smoothed edges of the page's texts are
# some 2 % of a shot (1.8 % at 1280x800, 2.4 % at 390x844: the pixels in
# none of the shot's 30 most common colours), and Chromium may smooth and
# place glyphs differently from one release to the next: with glyphs placed
# on whole pixels instead of fractions, 1.7 % and 2.3 % of the pixels
# differed. More than 3 % is more than the texts' rendering: a text, a
# control or a picture changed or moved.
DIFFERING_SHARE_LIMIT = 0.03
# Of a panel's fill pixels in the reference, the share that may be another
# colour in the new shot, and only where they touch (of their 8
# neighbours) a pixel of the reference that is not the fill: the edges of
# the texts and controls on the panel, where a glyph's smoothing may reach
# one pixel farther or less far (glyphs placed on whole pixels changed 2.6 %
# of them). Every other fill pixel must match exactly.
EDGE_ALLOWANCE_SHARE = 0.04

RED, FADED_WEIGHT = (255, 0, 0), 0.25


def css_colour(text):
    """(r, g, b) of a computed CSS colour such as "rgb(0, 128, 0)"; None for
    a colour that is not opaque."""
    found = re.fullmatch(r"rgba?\((\d+), (\d+), (\d+)(?:, ([\d.]+))?\)", text.strip())
    if not found or (found.group(4) is not None and float(found.group(4)) < 1):
        return None
    return tuple(int(found.group(i)) for i in (1, 2, 3))


def pixel_rect(rect):
    """The pixels wholly inside a CSS rectangle (x, y, width, height) at a
    device scale factor of 1: an edge between two pixels (a panel centred
    at x = 118.5) leaves out the pixel it cuts, which the browser draws in
    either colour."""
    x, y, width, height = rect
    left, top = math.ceil(x), math.ceil(y)
    return left, top, math.floor(x + width) - left, math.floor(y + height) - top


def fill_mismatches(reference, shot, rect, fill):
    """Compares a panel's fill: the number of the reference's fill pixels
    in the rectangle, how many of them the shot draws in another colour
    where they touch something else in the reference (edges), and how many
    elsewhere (exact mismatches)."""
    fill_pixels = edges = exact = 0
    left, top, width, height = reference.inside(pixel_rect(rect))
    for y in range(top, top + height):
        if reference.row(y, left, width) == shot.row(y, left, width):
            fill_pixels += sum(1 for x in range(width) if reference.pixel(left + x, y) == fill)
            continue
        for x in range(left, left + width):
            if reference.pixel(x, y) != fill:
                continue
            fill_pixels += 1
            if shot.pixel(x, y) == fill:
                continue
            if touches_other_colour(reference, x, y, fill):
                edges += 1
            else:
                exact += 1
    return fill_pixels, edges, exact


def touches_other_colour(picture, x, y, colour):
    return any(picture.pixel(nx, ny) != colour
               for nx in range(max(x - 1, 0), min(x + 2, picture.width))
               for ny in range(max(y - 1, 0), min(y + 2, picture.height)))


def differing_pixels(reference, shot):
    """The pixels, (x, y), where two shots of the same size differ."""
    found = []
    for y in range(reference.height):
        old, new = reference.row(y), shot.row(y)
        if old == new:
            continue
        found.extend((x, y) for x in range(reference.width)
                     if old[3 * x:3 * x + 3] != new[3 * x:3 * x + 3])
    return found


def text_mask(width, height, rects, margin=1):
    """One byte a pixel, 1 where a text stands: on a pixel one of the
    rectangles touches or within `margin` pixels of one, where a glyph's
    smoothing may reach. Away from the texts a shot must equal its
    reference exactly: Chromium draws the page's fills, frames and pictures
    with the graphics library it carries, the same on Debian 12 and 13,
    while its glyphs come from the system's fonts and font rasterizer."""
    mask = bytearray(width * height)
    for x, y, w, h in rects:
        left, top = max(math.floor(x) - margin, 0), max(math.floor(y) - margin, 0)
        right = min(math.ceil(x + w) + margin, width)
        bottom = min(math.ceil(y + h) + margin, height)
        for row in range(top, bottom):
            if right > left:
                mask[row * width + left:row * width + right] = b"\1" * (right - left)
    return mask


def diff_picture(reference, shot, differing):
    """The reference faded, with the pixels where the shot differs in red."""
    faded = bytes(round(255 - (255 - value) * FADED_WEIGHT) for value in reference.pixels)
    pixels = bytearray(faded)
    for x, y in differing:
        offset = 3 * (y * reference.width + x)
        pixels[offset:offset + 3] = bytes(RED)
    return Picture(reference.width, reference.height, bytes(pixels))


def text_contrast(shot, rect):
    """(fill, text, ratio) of a text's rectangle: the most common colour,
    the pixel that contrasts most with it (the text's darkest pixel on a
    light fill, its lightest on a dark one), and their contrast ratio."""
    counts = collections.Counter(colour for _, _, colour in shot.colours(pixel_rect(rect)))
    if not counts:
        return None, None, 0.0
    fill = counts.most_common(1)[0][0]
    text = max(counts, key=lambda colour: contrast(fill, colour))
    return fill, text, contrast(fill, text)
