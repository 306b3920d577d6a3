#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Writes the web page, velmora.html: one self-contained file with the main
window's panels, the information dialog, the page's style and script, the
engine and the pictures, which opens from disk or any web server.

    python3 src/web/make_page.py --ui-dir src/windows --resources resources \\
        --engine build-web/src/web/velmora-engine.js --output build-web/velmora.html

The panels, captions, texts, places, fonts, colours and tab order come from
the window layouts Unit1.ui (main window), Unit2.ui and Unit3.ui
(information windows) in --ui-dir; the pictures they name (":/pictures/...")
from --resources. page.html.in, page.css and page.js beside this script are
the page's frame, style and behaviour. The output is the same bytes for the
same inputs. A layout the page cannot be built from (an unknown colour, a
missing widget, a field outside the tab order ...) stops it with a message
and exit code 1, and no output is written."""

import argparse
import base64
import os
import re
import sys
from pathlib import Path

# The page's modules are imported from the source tree, which a build must
# leave as it found it: no __pycache__ beside them.
sys.dont_write_bytecode = True

import page_colours  # noqa: E402
import page_markup  # noqa: E402
from ui_layout import LayoutError, read_layout  # noqa: E402

HERE = Path(__file__).resolve().parent

PICTURE_TYPES = {".png": "image/png", ".jpg": "image/jpeg", ".jpeg": "image/jpeg"}
RESOURCE_PREFIX = ":/pictures/"

# A placeholder of the template: @NAME@.
PLACEHOLDER = re.compile(r"@([A-Z][A-Z_]*)@")


class PageError(Exception):
    """Inputs the page cannot be made from."""


def picture_reader(resources):
    """A function from a layout's picture resource (":/pictures/x.png") to a
    data: URI of the file resources/x.png."""

    def data_uri(resource):
        if not resource.startswith(RESOURCE_PREFIX):
            raise PageError(f"picture {resource!r} is not one of {RESOURCE_PREFIX}")
        path = Path(resources) / resource[len(RESOURCE_PREFIX):]
        media_type = PICTURE_TYPES.get(path.suffix.lower())
        if media_type is None:
            raise PageError(f"{path}: not a PNG or JPEG picture")
        try:
            data = path.read_bytes()
        except OSError as error:
            raise PageError(f"{path}: {error.strerror}") from error
        return f"data:{media_type};base64,{base64.b64encode(data).decode('ascii')}"

    return data_uri


def inline_script(source):
    """`source` made safe to stand inside <script>...</script>: a "</script"
    would end the element and a "<!--" changes how the rest is read, so
    both get a backslash, which means nothing more inside a JavaScript
    string, regular expression or comment, where they can only be."""
    safe = re.sub(r"<(/script)", r"<\\\1", source, flags=re.IGNORECASE)
    return safe.replace("<!--", "<\\!--")


def inline_style(source, name):
    if re.search(r"</style", source, re.IGNORECASE):
        raise PageError(f"{name} holds '</style', which would end the page's style")
    return source


def scheme_style():
    """The scheme's colours as custom properties of the page, for each theme."""
    light = page_colours.scheme_custom_properties("light")
    dark = page_colours.scheme_custom_properties("dark")
    return f":root{{{light}}}\n@media (prefers-color-scheme: dark){{:root{{{dark}}}}}\n"


def fill_template(template, values):
    """The template with each @NAME@ replaced by values[NAME]; each name of
    `values` must stand in it, and it must hold no other."""
    found = PLACEHOLDER.findall(template)
    unknown = sorted(set(found) - set(values))
    if unknown:
        raise PageError(f"the template has placeholders with no value: {', '.join(unknown)}")
    missing = sorted(set(values) - set(found))
    if missing:
        raise PageError(f"the template lacks the placeholders {', '.join(missing)}")
    # One pass, so that nothing substituted is read for placeholders again.
    return PLACEHOLDER.sub(lambda match: values[match.group(1)], template)


def read_text(path):
    try:
        return Path(path).read_text(encoding="utf-8")
    except (OSError, UnicodeDecodeError) as error:
        raise PageError(f"{path}: {error}") from error


def make_page(ui_dir, resources, engine, template=HERE / "page.html.in",
              css=HERE / "page.css", script=HERE / "page.js"):
    """The page's text."""
    ui_dir = Path(ui_dir)
    main = read_layout(ui_dir / "Unit1.ui")
    author = read_layout(ui_dir / "Unit2.ui")
    tools = read_layout(ui_dir / "Unit3.ui")
    pictures = picture_reader(resources)
    values = {
        "SCHEME_COLOURS": scheme_style(),
        "PAGE_CSS": inline_style(read_text(css), "page.css"),
        "CLIENT_AREA": page_markup.main_window_markup(main, pictures),
        "ENGINE_JS": inline_script(read_text(engine)),
        "PAGE_JS": inline_script(read_text(script)),
    }
    values.update(page_markup.information_markup(main, author, tools, pictures))
    return fill_template(read_text(template), values)


def write_page(page, output):
    """Writes the page whole or not at all: a build never sees half a page."""
    output = Path(output)
    partial = output.with_name(output.name + ".partial")
    partial.write_bytes(page.encode("utf-8"))
    os.replace(partial, output)


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--ui-dir", required=True, help="folder of Unit1.ui, Unit2.ui, Unit3.ui")
    parser.add_argument("--resources", required=True, help="folder of the layouts' pictures")
    parser.add_argument("--engine", required=True, help="the engine script, velmora-engine.js")
    parser.add_argument("--output", required=True, help="the page to write")
    options = parser.parse_args(arguments)
    try:
        page = make_page(options.ui_dir, options.resources, options.engine)
        write_page(page, options.output)
    except (LayoutError, PageError, page_colours.ColourError) as error:
        print(f"make_page.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
