# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""What the page's document must hold as the layout designs it: each
panel's caption, labels, fields with their first texts and button, and the
order in which Tab and Shift+Tab visit the controls."""
import json

from display.checks import check

# Each element's properties that the checks read, by id.
ELEMENTS_SCRIPT = """(ids => Object.fromEntries(ids.map(id => {
    const element = document.getElementById(id);
    if (!element) return [id, null];
    const panel = element.closest('fieldset');
    return [id, {
        tag: element.tagName, text: element.textContent.trim(), value: element.value,
        type: element.getAttribute('type'), inputmode: element.getAttribute('inputmode'),
        autocomplete: element.getAttribute('autocomplete'),
        spellcheck: element.getAttribute('spellcheck'), for: element.getAttribute('for'),
        ariaHidden: element.getAttribute('aria-hidden'), panel: panel && panel.id,
        classes: element.className,
        legend: element.tagName === 'FIELDSET' && element.querySelector('legend')
                ? element.querySelector('legend').textContent.trim() : null}];
})))(%s)"""

FIELD_ATTRIBUTES = {"type": "text", "inputmode": "decimal", "autocomplete": "off",
                    "spellcheck": "false"}


def _panel_differences(panel, found):
    """What in the document differs from the panel's design."""
    box = found[panel.name]
    if box is None or box["tag"] != "FIELDSET" or "panel" not in box["classes"].split():
        return [f"no <fieldset class=\"panel\" id=\"{panel.name}\">"]
    differences = [] if box["legend"] == panel.caption else [
        f"caption {box['legend']!r}, designed {panel.caption!r}"]
    button = found[panel.button]
    if button is None or button["tag"] != "BUTTON" or button["type"] != "button" \
            or button["text"] != panel.button_text:
        differences.append(f"{panel.button}: {button}, designed a button {panel.button_text!r}")
    differences += _field_differences(panel, found) + _label_differences(panel, found)
    strays = [name for name in panel.children if found[name] and found[name]["panel"] != panel.name]
    if strays:
        differences.append(f"{', '.join(strays)} not inside {panel.name}")
    return differences


def _field_differences(panel, found):
    differences = []
    for field in panel.inputs + panel.results:
        element = found[field.name]
        attributes = {name: element and element[name] for name in FIELD_ATTRIBUTES}
        if element is None or element["tag"] != "INPUT" or attributes != FIELD_ATTRIBUTES:
            differences.append(f"{field.name}: {element and element['tag']} {attributes}")
        elif element["value"] != field.initial_text:
            differences.append(f"{field.name} starts with {element['value']!r}, "
                               f"designed {field.initial_text!r}")
    return differences


def _label_differences(panel, found):
    differences = []
    for label in panel.texts:
        element = found[label.name]
        if element is None or element["text"] != label.text:
            differences.append(f"{label.name}: {element and element['text']!r}, "
                               f"designed {label.text!r}")
        elif label.buddy and (element["tag"] != "LABEL" or element["for"] != label.buddy):
            differences.append(f"{label.name} is a {element['tag']} for {element['for']}, "
                               f"designed a label for {label.buddy}")
        elif not label.buddy and element["ariaHidden"] != "true":
            differences.append(f"{label.name} ({label.text!r}) is not hidden from screen readers")
    return differences


def check_designed_texts(page, panels):
    """The page's language, title and live region, and each panel as
    designed."""
    check(page.evaluate("document.documentElement.lang") == "es"
          and page.evaluate("document.title") == "Velmora",
          "the page is in Spanish (lang=\"es\") and titled \"Velmora\"")
    check(page.evaluate("(document.getElementById('announcement') || {getAttribute: () => null})"
                        ".getAttribute('aria-live')") == "polite",
          "the page has a polite live region, #announcement")
    ids = [name for panel in panels for name in (panel.name, panel.button, *panel.children)]
    found = page.evaluate(ELEMENTS_SCRIPT % json.dumps(ids))
    for panel in panels:
        differences = _panel_differences(panel, found)
        check(not differences,
              f"{panel.name}: caption, labels, fields and button as designed"
              + "".join(f"\n          {difference}" for difference in differences))


def check_tab_order(page, designed_order, language):
    """Tab, from a page where nothing has the focus, visits every panel
    control once, in the designed order, and Shift+Tab goes back the same
    way. Returns the order of the focus stops."""
    cycle = page.walk_with_tab(limit=3 * len(designed_order) + 10)
    designed = set(designed_order)
    in_panels = [stop for stop in cycle if stop in designed]
    others = [stop or "(none)" for stop in cycle if stop not in designed]
    check(in_panels == designed_order,
          f"{language}: Tab visits the panels' {len(designed_order)} controls once each, "
          f"in the designed order (also visits: {', '.join(others) or 'nothing else'})"
          + ("" if in_panels == designed_order else
             f"\n          designed: {designed_order}\n          visited:  {in_panels}"))
    if not designed <= set(cycle):
        return cycle
    page.move_focus(designed_order[-1])
    back = page.walk_with_shift_tab(until=designed_order[0], limit=len(cycle) + 1)
    back_in_panels = [stop for stop in back if stop in designed]
    expected_back = designed_order[-2::-1]
    check(back_in_panels == expected_back,
          f"{language}: Shift+Tab from {designed_order[-1]} visits them in reverse order"
          + ("" if back_in_panels == expected_back else f"\n          visited: {back_in_panels}"))
    return cycle
