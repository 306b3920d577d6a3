# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""The Velmora web page in a browser tab, used as a person at the keyboard
uses it: the focus moved with Tab and Shift+Tab, texts typed over with the
keys, buttons pressed with Enter or Space; what the page shows read from its
document."""
import json

from devtools import DevToolsError
from keyboard import Keyboard

# What the document's focus is on when no control has it.
NO_CONTROL = ""


class PageNotReady(DevToolsError):
    """The page did not load or its engine did not start."""


class VelmoraPage:
    def __init__(self, browser, url):
        self.tab = browser.open_page()
        self.keyboard = Keyboard(self.tab)
        self.url = url
        # The controls in the order Tab visits them, once measured.
        self.tab_cycle = []

    def load(self):
        """Opens the page afresh and returns once its engine is ready and
        its fonts are loaded."""
        self.tab.navigate(self.url)
        state = self.tab.wait_until("document.documentElement.dataset.engine",
                                    "the page's engine to start or fail")
        if state != "ready":
            shown = self.tab.evaluate("document.body ? document.body.innerText : ''")
            raise PageNotReady(f"the engine's state is {state!r}; the page shows: {shown!r}")
        self.tab.evaluate("document.fonts.ready.then(() => true)")

    def evaluate(self, expression):
        return self.tab.evaluate(expression)

    def wait_until(self, condition, what, deadline_seconds=None):
        return self.tab.wait_until(condition, what, deadline_seconds)

    def focused(self):
        return self.evaluate("document.activeElement && document.activeElement !== document.body"
                             " ? document.activeElement.id || document.activeElement.tagName"
                             f" : {json.dumps(NO_CONTROL)}")

    def value(self, field):
        return self.evaluate(f"document.getElementById({json.dumps(field)}).value")

    def values(self, fields):
        return {field: self.value(field) for field in fields}

    def walk_with_tab(self, limit):
        """The focus stops that Tab visits from where the focus is, once
        round: the controls' ids (NO_CONTROL where the focus leaves the
        page's controls), until the first stop comes again."""
        stops = []
        for _ in range(limit):
            self.keyboard.press("Tab")
            stop = self.focused()
            if stops and stop == stops[0]:
                self.tab_cycle = stops
                return stops
            stops.append(stop)
        raise DevToolsError(f"Tab did not come back to {stops[0]!r} in {limit} presses: {stops}")

    def walk_with_shift_tab(self, until, limit):
        """The focus stops that Shift+Tab visits until it reaches `until`."""
        stops = []
        for _ in range(limit):
            self.keyboard.shift_tab()
            stops.append(self.focused())
            if stops[-1] == until:
                return stops
        raise DevToolsError(f"Shift+Tab did not reach {until} in {limit} presses: {stops}")

    def move_focus(self, target):
        """Moves the focus to the control with Tab or Shift+Tab, whichever
        reaches it in fewer presses along the order Tab was seen to take."""
        if target not in self.tab_cycle:
            raise DevToolsError(f"{target} is not among the controls Tab reaches")
        count = len(self.tab_cycle)
        for _ in range(count):
            current = self.focused()
            if current == target:
                return
            ahead = (self.tab_cycle.index(target) - self.tab_cycle.index(current)) % count \
                if current in self.tab_cycle else 0
            if ahead <= count // 2:
                self.keyboard.press("Tab")
            else:
                self.keyboard.shift_tab()
        raise DevToolsError(f"Tab and Shift+Tab did not bring the focus to {target}; "
                            f"it is on {self.focused()!r}")

    def type_over(self, field, text, separator, keypad_character=None):
        """Selects the field's whole text and types `text` over it, each "."
        in `text` standing for the decimal separator: typed with its own key,
        or, with `keypad_character`, with the keypad's decimal key as a
        keyboard that puts that character on it gives it."""
        self.move_focus(field)
        self.keyboard.select_all()
        for part_number, part in enumerate(text.split(".")):
            if part_number:
                if keypad_character:
                    self.keyboard.keypad_decimal(keypad_character)
                else:
                    self.keyboard.type(separator)
            self.keyboard.type(part)
