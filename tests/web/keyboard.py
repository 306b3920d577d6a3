# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Keys pressed in a page as a US keyboard gives them, through the DevTools
protocol's Input.dispatchKeyEvent: each key goes down and up, with the key
name, the physical key's code and the Windows key code that Chromium turns
into the page's keydown, keypress, input and keyup events and into its
default actions (Tab moves the focus, Enter and Space press a button). The
browser answers a key event once the page has handled it."""
import functools

CONTROL, SHIFT = 2, 8  # the protocol's modifier bits

# key: (code, Windows key code, text typed)
NAMED_KEYS = {
    "Tab": ("Tab", 9, None),
    "Enter": ("Enter", 13, "\r"),
    " ": ("Space", 32, " "),
    "Escape": ("Escape", 27, None),
    "Shift": ("ShiftLeft", 16, None),
    "Control": ("ControlLeft", 17, None),
}
PUNCTUATION = {".": ("Period", 190), ",": ("Comma", 188), "-": ("Minus", 189)}
# The keypad's decimal key (VK_DECIMAL), on the keypad (location 3).
KEYPAD_DECIMAL = ("NumpadDecimal", 110)
KEYPAD = 3


def key_of(character):
    """The key, its code, Windows key code and the modifiers that type a
    character on a US keyboard."""
    if character in NAMED_KEYS:
        code, key_code, _ = NAMED_KEYS[character]
        return character, code, key_code, 0
    if character.isdigit():
        return character, f"Digit{character}", ord(character), 0
    if character.isascii() and character.isalpha():
        shift = SHIFT if character.isupper() else 0
        return character, f"Key{character.upper()}", ord(character.upper()), shift
    if character in PUNCTUATION:
        code, key_code = PUNCTUATION[character]
        return character, code, key_code, 0
    raise ValueError(f"no key on the keyboard types {character!r}")


class Keyboard:
    def __init__(self, page):
        self.page = page

    def _key(self, kind, key, code, key_code, modifiers=0, text=None, location=0):
        event = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                 "nativeVirtualKeyCode": key_code, "modifiers": modifiers, "location": location}
        if text:
            event.update(text=text, unmodifiedText=text)
        self.page.send("Input.dispatchKeyEvent", **event)

    def _stroke(self, key, code, key_code, modifiers=0, text=None, location=0):
        """One key down and up; a key that types nothing goes down as a raw
        key, as Chromium's own keyboard input does."""
        self._key("keyDown" if text else "rawKeyDown", key, code, key_code, modifiers, text,
                  location)
        self._key("keyUp", key, code, key_code, modifiers, None, location)

    def _with_modifier(self, modifier_key, modifier_bit, stroke):
        code, key_code, _ = NAMED_KEYS[modifier_key]
        self._key("rawKeyDown", modifier_key, code, key_code, modifier_bit)
        stroke()
        self._key("keyUp", modifier_key, code, key_code, 0)

    def press(self, key):
        """Tab, Enter, Space (" ") or Escape."""
        code, key_code, text = NAMED_KEYS[key]
        self._stroke(key, code, key_code, 0, text)

    def shift_tab(self):
        code, key_code, _ = NAMED_KEYS["Tab"]
        self._with_modifier("Shift", SHIFT,
                            functools.partial(self._stroke, "Tab", code, key_code, SHIFT))

    def select_all(self):
        """Control+A, which selects a field's whole text."""
        self._with_modifier("Control", CONTROL,
                            functools.partial(self._stroke, "a", "KeyA", ord("A"), CONTROL))

    def type(self, text):
        """Types each character with the key that gives it."""
        for character in text:
            key, code, key_code, modifiers = key_of(character)
            stroke = functools.partial(self._stroke, key, code, key_code, modifiers, character)
            if modifiers & SHIFT:
                self._with_modifier("Shift", SHIFT, stroke)
            else:
                stroke()

    def keypad_decimal(self, character):
        """The keypad's decimal key, as a keyboard layout that puts
        `character` on it gives it."""
        code, key_code = KEYPAD_DECIMAL
        self._stroke(character, code, key_code, 0, character, KEYPAD)
