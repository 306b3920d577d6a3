# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""The page photographed at a desktop's and a phone's size, in the light
and the dark colour scheme: each shot held against the design
(page_design.py) and compared pixel by pixel with its reference picture,
or written as the new reference."""
import base64
import collections
import json
import math
import os
import re

import page_design
from display.checks import check
from picture import Picture
from shot_checks import (DIFFERING_SHARE_LIMIT, EDGE_ALLOWANCE_SHARE, css_colour, diff_picture,
                         differing_pixels, fill_mismatches, text_mask)

Viewport = collections.namedtuple("Viewport", "name width height mobile")
VIEWPORTS = (Viewport("wide", 1280, 800, False), Viewport("phone", 390, 844, True))
SCHEMES = ("light", "dark")
# Each reference shot's size, panels' places and fills, beside the pictures.
LAYOUT_FILE = "layout.json"
# The README's pictures: the light shots, the phone's as much as its screen shows.
DOCS_PICTURES = {"wide-light": "web-page.png", "phone-light": "web-page-phone.png"}

# Where each panel, its caption and every element of the panels are on the
# page (x, y, width, height, in CSS pixels from the page's top left), the
# panels' computed fills, the page's size, and the boxes of every text the
# page shows: its text nodes' lines and the fields' insides.
GEOMETRY_SCRIPT = """((panels, ids) => {
    const page = r => [r.left + window.scrollX, r.top + window.scrollY, r.width, r.height]
        .map(v => Math.round(v * 100) / 100);
    const place = element => element ? page(element.getBoundingClientRect()) : null;
    const texts = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (!node.textContent.trim()) continue;
        const range = document.createRange();
        range.selectNodeContents(node);
        for (const line of range.getClientRects()) texts.push(page(line));
    }
    // A field's text stands inside its border and a pixel of its padding.
    for (const field of document.querySelectorAll('input')) {
        const r = field.getBoundingClientRect();
        texts.push(page(new DOMRect(r.left + field.clientLeft + 1, r.top + field.clientTop + 1,
                                    field.clientWidth - 2, field.clientHeight - 2)));
    }
    const result = {panels: {}, captions: {}, fills: {}, elements: {}, texts,
                    page: [document.documentElement.scrollWidth,
                           document.documentElement.scrollHeight]};
    for (const name of panels) {
        const panel = document.getElementById(name);
        result.panels[name] = place(panel);
        result.captions[name] = place(panel && panel.querySelector('legend'));
        result.fills[name] = panel ? getComputedStyle(panel).backgroundColor : '';
    }
    for (const id of ids) result.elements[id] = place(document.getElementById(id));
    return result;
})(%s, %s)"""


def layout_text(layout):
    """The layouts as JSON, each rectangle and colour on one line."""
    text = json.dumps(layout, indent=1, sort_keys=True)
    return re.sub(r"\[\s+([^][{}]*?)\s+\]",
                  lambda found: "[" + ", ".join(re.split(r",\s+", found.group(1))) + "]",
                  text) + "\n"


class ShotSession:
    """The shots of one page and where they are kept and compared."""

    def __init__(self, page, panels, fixed_colours, reference_dir, output_dir, update, docs_dir):
        self.page, self.panels, self.fixed = page, panels, fixed_colours
        self.reference_dir, self.output_dir = reference_dir, output_dir
        self.update, self.docs_dir = update, docs_dir
        layout_path = os.path.join(reference_dir, LAYOUT_FILE)
        self.reference_layout = {}
        if os.path.exists(layout_path):
            with open(layout_path, encoding="utf-8") as file:
                self.reference_layout = json.load(file)
        self.new_layout = {}
        self.wide_controls = None  # each control's place in its panel on the wide screen

    def run(self):
        for viewport in VIEWPORTS:
            self.page.tab.send("Emulation.setDeviceMetricsOverride", width=viewport.width,
                               height=viewport.height, deviceScaleFactor=1,
                               mobile=viewport.mobile)
            for scheme in SCHEMES:
                self.page.tab.send("Emulation.setEmulatedMedia", features=[
                    {"name": "prefers-color-scheme", "value": scheme}])
                self.page.tab.next_frames()
                self._shoot(viewport, scheme)
        self.page.tab.send("Emulation.setEmulatedMedia", features=[])
        self.page.tab.send("Emulation.clearDeviceMetricsOverride")
        if self.update:
            with open(os.path.join(self.reference_dir, LAYOUT_FILE), "w", encoding="utf-8") as file:
                file.write(layout_text(self.new_layout))
            print(f"wrote the references in {self.reference_dir} and "
                  f"{', '.join(DOCS_PICTURES.values())} in {self.docs_dir}")

    def _geometry(self):
        names = [panel.name for panel in self.panels]
        ids = [child for panel in self.panels for child in panel.children]
        return self.page.evaluate(GEOMETRY_SCRIPT % (json.dumps(names), json.dumps(ids)))

    def _capture(self, viewport):
        """The whole page as PNG, at least the viewport's size."""
        content = self.page.tab.send("Page.getLayoutMetrics")["cssContentSize"]
        clip = {"x": 0, "y": 0, "scale": 1,
                "width": max(viewport.width, math.ceil(content["width"])),
                "height": max(viewport.height, math.ceil(content["height"]))}
        shot = self.page.tab.send("Page.captureScreenshot", format="png",
                                  captureBeyondViewport=True, clip=clip)
        return base64.b64decode(shot["data"])

    def _shoot(self, viewport, scheme):
        name = f"{viewport.name}-{scheme}"
        geometry = self._geometry()
        png = self._capture(viewport)
        shot = Picture.from_png(png)
        fills = {panel.name: css_colour(geometry["fills"][panel.name]) for panel in self.panels}
        self._check_design(name, viewport, scheme, shot, geometry, fills)
        self.new_layout[name] = {"page": [shot.width, shot.height], "panels": geometry["panels"],
                                 "fills": {panel: list(fill) for panel, fill in fills.items()
                                           if fill}}
        if self.update:
            self._write_reference(name, png, shot)
        else:
            self._compare_with_reference(name, png, shot, geometry, fills)

    def _check_design(self, name, viewport, scheme, shot, geometry, fills):
        page_design.check_face(name, shot, scheme)
        page_design.check_fills_designed(name, self.panels, fills, self.fixed)
        wide = viewport == VIEWPORTS[0]
        if page_design.check_panel_places(name, wide, viewport.width, geometry, self.panels):
            controls = page_design.controls_in_panels(geometry, self.panels)
            self.wide_controls = controls if wide else self.wide_controls
            page_design.check_controls_in_panels(name, controls, self.wide_controls, self.panels)
        page_design.check_texts(name, shot, geometry, self.panels, fills, self.fixed)

    def _write_reference(self, name, png, shot):
        with open(os.path.join(self.reference_dir, f"{name}.png"), "wb") as file:
            file.write(png)
        if name in DOCS_PICTURES:
            viewport = next(v for v in VIEWPORTS if name.startswith(v.name))
            shot.crop((0, 0, viewport.width, viewport.height)).save(
                os.path.join(self.docs_dir, DOCS_PICTURES[name]))

    def _compare_with_reference(self, name, png, shot, geometry, fills):
        path = os.path.join(self.reference_dir, f"{name}.png")
        if not os.path.exists(path) or name not in self.reference_layout:
            check(False, f"{name}: no reference picture {path}; run with --update-references")
            return
        reference, expected = Picture.open(path), self.reference_layout[name]
        problems = [f"{panel} at {geometry['panels'].get(panel)}, in the reference at {rect}"
                    for panel, rect in expected["panels"].items()
                    if geometry["panels"].get(panel) != rect]
        problems += [f"{panel} filled with {fills.get(panel)}, in the reference with {fill}"
                     for panel, fill in expected["fills"].items()
                     if list(fills.get(panel) or ()) != fill]
        differing = None
        if (reference.width, reference.height) != (shot.width, shot.height):
            problems.append(f"the shot is {shot.width}x{shot.height}, the reference "
                            f"{reference.width}x{reference.height}")
        else:
            differing = differing_pixels(reference, shot)
            problems += self._pixel_problems(reference, shot, geometry, expected, differing)
        if problems:
            kept = self._keep_for_inspection(name, png, reference, shot, differing)
            problems.append(f"the new shot and the differences are in {kept}")
        check(not problems, f"{name}: the shot matches its reference {os.path.basename(path)}"
              + ("" if problems else f" ({len(differing) / (shot.width * shot.height):.3%} "
                                     "of its pixels differ, all on texts)")
              + "".join(f"\n          {problem}" for problem in problems))

    def _pixel_problems(self, reference, shot, geometry, expected, differing):
        """The panels' fills exact but at the edges of what stands on them,
        every pixel away from the texts exact, and few pixels different."""
        problems = []
        for panel, rect in expected["panels"].items():
            fill = tuple(expected["fills"][panel])
            fill_pixels, edges, exact = fill_mismatches(reference, shot, rect, fill)
            if not fill_pixels:
                problems.append(f"{panel}: the reference has no pixel of its fill {fill}")
            elif exact or edges > EDGE_ALLOWANCE_SHARE * fill_pixels:
                problems.append(f"{panel}: of the reference's {fill_pixels} pixels of its fill "
                                f"{fill}, {exact} differ away from any edge and {edges} at edges "
                                f"(at most {EDGE_ALLOWANCE_SHARE:.0%} may)")
        mask = text_mask(shot.width, shot.height, geometry["texts"])
        away = [(x, y) for x, y in differing if not mask[y * shot.width + x]]
        if away:
            problems.append(f"{len(away)} pixels away from the texts differ, the first at "
                            f"{away[0]}")
        share = len(differing) / (shot.width * shot.height)
        if share > DIFFERING_SHARE_LIMIT:
            problems.append(f"{share:.2%} of the pixels differ, more than "
                            f"{DIFFERING_SHARE_LIMIT:.0%}")
        return problems

    def _keep_for_inspection(self, name, png, reference, shot, differing):
        os.makedirs(self.output_dir, exist_ok=True)
        with open(os.path.join(self.output_dir, f"{name}.png"), "wb") as file:
            file.write(png)
        if differing is not None:
            diff_picture(reference, shot, differing).save(
                os.path.join(self.output_dir, f"{name}-diff.png"))
        return self.output_dir
