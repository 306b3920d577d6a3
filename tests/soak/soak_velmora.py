#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Soak test of the real velmora program on an X display (run it under
xvfb-run): a bounded run of random actions from a seeded generator, then
checks that the program still computes, never crashed, ends with code 0 on
SIGTERM, and that its resident memory stayed flat after the warm-up.

Before each measurement every field is emptied, so that the texts they
happen to hold (up to tens of thousands of characters, with their layouts)
do not count. The memory checked is the program's own: its resident anonymous and shared
memory pages (RssAnon + RssShmem), which hold everything it allocates. The
whole VmRSS is printed too; it also counts the pages of libraries and fonts
that the kernel maps in as code paths and glyphs are first used, which keep
coming for thousands of steps, are bounded by those files' sizes and can be
dropped by the kernel at any time, so they say nothing about what the
program keeps.

The actions: random texts typed into random fields (digits, signs, letters,
"ñ", "é", "€", "½", tabs, backspaces, cursor keys, undo, copy and paste),
texts of a few thousand characters pasted from the clipboard, clicks on
random buttons, the failure boxes dismissed with Return, Escape or a click on
OK, and the two information windows opened from the menu with the mouse and
closed again.

The seed is printed first; the same seed and step count replay the same
actions:

    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \\
        soak_velmora.py VELMORA VELMORA_SOLVE --steps 10000 --seed 12345

The seed may also come from the environment variable VELMORA_SOAK_SEED, so a
ctest run can be repeated with another one. The default is 2000 steps.

When memory grows, --only runs a single kind of action (or a few) and --every
prints the resident memory more often, to find out which action makes it
grow.

The program is driven by xdotool, with several commands to one xdotool call,
and watched through an X connection of our own: the windows on the screen,
and a _NET_WM_PING that the program answers once it has taken in everything
sent before it.
"""
import argparse
import collections
import os
import random
import signal
import subprocess
import sys
import time

# The X connection shared with the other tests that drive the real program.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from display.x_display import XDisplay  # noqa: E402
from display.checks import WAIT  # noqa: E402

DEFAULT_SEED = 20251104
RSS_GROWTH_LIMIT_KIB = 1024

# The main window's layout (from its form): outer left/top, the client
# area's height below the menu bar, the panels' places in the client area,
# and in its panel each field's top and each button's top.
FORM1_LEFT, FORM1_TOP = 37, 0
CLIENT_HEIGHT = 528
PANELS = {
    1: (16, 16), 2: (192, 16), 3: (368, 16), 4: (544, 16), 5: (16, 184),
    6: (192, 184), 7: (368, 184), 8: (16, 352), 9: (192, 352), 10: (368, 352),
}
FIELD_TOPS = {  # the tops of a panel's four fields, in the order of their numbers
    1: (24, 48, 72, 128), 2: (24, 48, 72, 128), 3: (24, 48, 72, 128), 4: (24, 48, 72, 128),
    5: (24, 48, 128, 104), 6: (24, 48, 104, 128), 7: (24, 48, 104, 128),
    8: (24, 48, 104, 128), 9: (24, 48, 104, 128), 10: (24, 48, 104, 128),
}
FIELDS = {(panel - 1) * 4 + index + 1: (panel, top)  # Edit number -> (panel, top)
          for panel, tops in FIELD_TOPS.items() for index, top in enumerate(tops)}
# A field's left edge and width; the angle fields (beside their degree mark)
# and both results of panel 9 are narrower and start further right.
WIDE, NARROW = (72, 65), (80, 57)
NARROW_FIELDS = {6, 10, 14, 30, 34, 35, 36, 38}
FIELD_HEIGHT = 21
BUTTON_TOP = {1: 96, 2: 96, 3: 96, 4: 96}  # in panels 5..10 at 72
BUTTON_LEFT, BUTTON_SIZE = 16, (121, 25)

# The menu bar's titles (x range in the client area) and the information
# windows' close buttons in their client areas (left, top, width, height).
INFORMACION_X = 90
INFO_WINDOWS = {"Form2": (0, (360, 264, 161, 33)), "Form3": (1, (192, 360, 169, 33))}

# What random texts are made of. Quotation marks and backslashes are typed as
# key names, since the xdotool script syntax gives them a meaning.
SHORT_ALPHABET = ("0123456789" * 4 + ".,-+eE " + "abcxyzO" + "ñéÑü€½°")
LONG_ALPHABET = "0123456789" * 3 + ".,-+eE ñé€½ab"
SPECIAL_KEYS = {'"': "quotedbl", "\\": "backslash"}
CONTROL_KEYS = ["Tab", "shift+Tab", "BackSpace", "Delete", "Home", "End", "Left", "Right",
                "shift+Home", "shift+End", "shift+Left", "ctrl+a", "ctrl+z", "ctrl+shift+z",
                "ctrl+c", "ctrl+x", "ctrl+v", "space", "Return"]


# A click as a press and a release: xdotool's own "click" waits 100 ms.
CLICK = ["mousedown 1", "mouseup 1"]


class SoakFailure(Exception):
    pass


# --- Helpers ---------------------------------------------------------------

def run(*args, timeout=WAIT, stdin_text=None):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout, check=False,
                          input=stdin_text, env=dict(os.environ, LC_ALL="C.UTF-8"))


def wait_until(what, timeout=WAIT, interval=0.02):
    deadline = time.monotonic() + timeout
    while True:
        value = what()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


class Resident:
    """A process's resident memory in KiB: all of it, and its own part."""

    FIELDS = ("VmRSS", "RssAnon", "RssFile", "RssShmem")

    def __init__(self, pid):
        values = {}
        with open(f"/proc/{pid}/status", encoding="ascii") as status:
            for line in status:
                name, _, rest = line.partition(":")
                if name in self.FIELDS:
                    values[name] = int(rest.split()[0])
        missing = set(self.FIELDS) - set(values)
        if missing:
            raise SoakFailure(f"no {', '.join(sorted(missing))} in /proc/{pid}/status")
        self.total = values["VmRSS"]
        self.files = values["RssFile"]
        self.own = values["RssAnon"] + values["RssShmem"]

    def __str__(self):
        return f"own {self.own} KiB (VmRSS {self.total} KiB, of files {self.files} KiB)"


def xdotool_script(lines):
    """Runs xdotool commands, one per line, in one xdotool call."""
    script = "".join(line + "\n" for line in lines)
    answer = run("xdotool", "-", stdin_text=script)
    if answer.returncode != 0:
        raise SoakFailure(f"xdotool failed ({answer.returncode}): {answer.stderr.strip()}\n"
                          f"script:\n{script}")


def type_commands(tokens, delay=6):
    """xdotool commands that type the tokens: characters, and key names
    marked as ("key", name)."""
    lines, pending = [], ""
    for token in tokens:
        if isinstance(token, tuple):
            if pending:
                lines.append(f'type --delay {delay} -- "{pending}"')
                pending = ""
            lines.append("key --delay 4 " + token[1])
        elif token in SPECIAL_KEYS:
            if pending:
                lines.append(f'type --delay {delay} -- "{pending}"')
                pending = ""
            lines.append("key --delay 4 " + SPECIAL_KEYS[token])
        else:
            pending += token
    if pending:
        lines.append(f'type --delay {delay} -- "{pending}"')
    return lines


class Clipboard:
    """Offers a text on the CLIPBOARD selection through xclip, which stays in
    the foreground until another program takes the selection or we end it."""

    def __init__(self, display):
        self.display = display
        self.owner = None
        self.window = None  # the window through which xclip holds the selection

    def offer(self, text):
        self.stop()
        before = self.display.clipboard_owner()
        self.owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"],
                                      stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        self.owner.stdin.write(text.encode("utf-8"))
        self.owner.stdin.close()

        def new_owner():
            owner = self.display.clipboard_owner()
            return owner if owner not in (0, before) else None

        window = wait_until(new_owner)
        if not window:
            raise SoakFailure(f"xclip did not take the clipboard within {WAIT} s")
        self.window = window

    def stop(self, released=True):
        """Ends xclip and, with `released`, waits until the X server has let
        go of its window. Until the server has seen xclip's connection close,
        the selection still names that window; and the next xclip, given the
        client slot that was freed, makes its window under the very same id,
        so that its taking the selection could not be told from no change."""
        if self.owner is not None:
            if self.owner.poll() is None:
                self.owner.terminate()
            self.owner.wait(timeout=WAIT)
            self.owner = None
        window, self.window = self.window, None
        if (released and window is not None
                and not wait_until(lambda: self.display.clipboard_owner() != window)):
            raise SoakFailure(f"the clipboard still names xclip's window {window:#x} "
                              f"{WAIT} s after xclip ended")


# --- The soak run ----------------------------------------------------------

class Soak:
    def __init__(self, velmora, seed, actions=None):
        self.velmora = velmora
        self.actions = sorted(actions or self.ACTIONS)
        self.weights = [self.ACTIONS[name] for name in self.actions]
        self.rng = random.Random(seed)
        # Boxes come and go with the inputs; how they are dismissed has its
        # own generator so that the actions do not depend on how many came.
        self.dismiss_rng = random.Random(seed * 7919 + 1)
        self.x = XDisplay()
        self.clipboard = Clipboard(self.x)
        self.program = None
        self.form1 = None
        self.history = collections.deque(maxlen=25)
        self.may_click = False  # whether the last action may have clicked a button
        self.counts = collections.Counter()
        self.seconds = collections.Counter()  # time spent per kind of action

    # The program and its windows.

    def start(self):
        self.program = subprocess.Popen([self.velmora], env=dict(os.environ, LC_ALL="C.UTF-8"))
        self.form1 = wait_until(lambda: self.x.find("Form1"))
        if not self.form1:
            raise SoakFailure("Form1 did not appear")
        # Mapped is not yet ready: the keys go where the focus is, which the
        # window takes a moment later; the pings then see the first paint done.
        if not wait_until(lambda: self.x.focus() == self.form1.id):
            raise SoakFailure(f"Form1 did not take the keyboard focus within {WAIT} s")
        self.sync()
        self.form1 = self.x.find("Form1")
        if (self.form1.left, self.form1.top) != (FORM1_LEFT, FORM1_TOP):
            raise SoakFailure(f"Form1 at {self.form1.left},{self.form1.top}")
        self.menu_height = self.form1.height - CLIENT_HEIGHT
        print(f"velmora pid {self.program.pid}, menu bar {self.menu_height} px", flush=True)

    def check_alive(self):
        code = self.program.poll()
        if code is not None:
            raise SoakFailure(f"the program ended by itself with code {code}")

    def sync(self):
        """Waits until the program has answered two pings in a row: it has
        taken in the X events sent before them. Their consequences in the
        widgets may still take a few milliseconds (see await_box)."""
        for _ in range(2):
            if not self.x.ping(self.form1.id):
                self.check_alive()
                raise SoakFailure(f"the program did not answer within {WAIT} s")

    def client_point(self, left, top):
        return (FORM1_LEFT + left, FORM1_TOP + self.menu_height + top)

    def field_point(self, number, inside_x=None):
        panel, top = FIELDS[number]
        left, width = NARROW if number in NARROW_FIELDS else WIDE
        if inside_x is None:
            inside_x = self.rng.randrange(3, width - 3)
        return self.client_point(PANELS[panel][0] + left + inside_x,
                                 PANELS[panel][1] + top + FIELD_HEIGHT // 2)

    def button_point(self, number):
        top = BUTTON_TOP.get(number, 72)
        return self.client_point(PANELS[number][0] + BUTTON_LEFT + BUTTON_SIZE[0] // 2,
                                 PANELS[number][1] + top + BUTTON_SIZE[1] // 2)

    # Failure boxes.

    def failure_box(self):
        return self.x.find("velmora")

    def dismiss_boxes(self):
        """Dismisses every failure box that is up."""
        for _ in range(20):  # a click still on its way may raise the next one
            box = self.failure_box()
            if box is None:
                return
            self.dismiss(box)
        raise SoakFailure("failure boxes keep coming: 20 in a row")

    def dismiss(self, box):
        """Dismisses the box in one of the three ways a user would: Return,
        Escape or a click on OK (bottom right, when it is on the screen).
        The box may take a moment to go; a box that stays is a failure."""
        ok = (box.left + box.width - 49, box.top + box.height - 20)
        on_screen = (box.left >= 0 and box.top >= 0 and ok[0] < self.x.screen_size[0]
                     and ok[1] < self.x.screen_size[1])
        way = self.dismiss_rng.choice(["Return", "Escape"] + (["click"] if on_screen else []))
        self.counts["box " + way] += 1
        for attempt in range(4):
            if attempt > 0:
                # The box takes the focus when it shows; should a key have
                # gone elsewhere, it now goes to the box's window directly.
                way = f"--window {box.id} Return"
                self.counts["box retry"] += 1
            try:
                if way == "click":
                    xdotool_script([f"mousemove {ok[0]} {ok[1]}", *CLICK])
                else:
                    xdotool_script(["key " + way])
            except SoakFailure:
                # A key sent to the box's window closes it on the press, and
                # xdotool then fails to send the release to a window that is
                # gone; that is a box dismissed, anything else a failure.
                if attempt == 0 or self.x.visible(box.id):
                    raise
            self.sync()
            if wait_until(lambda: not self.x.visible(box.id), 5, 0.005):
                return
        raise SoakFailure(f"a failure box stays up after {attempt + 1} attempts to dismiss it")

    def await_box(self, seconds):
        """A failure box may show a few milliseconds after the program
        answered the ping that followed the click; waits that long for one."""
        return wait_until(self.failure_box, seconds, 0.004)

    # The actions.

    def random_tokens(self, length, alphabet):
        tokens = []
        for _ in range(length):
            roll = self.rng.random()
            if roll < 0.06:
                tokens.append(("key", self.rng.choice(["Tab", "BackSpace", "Left", "Delete"])))
            elif roll < 0.08:
                tokens.append(self.rng.choice(list(SPECIAL_KEYS) + ["<", ">", "'"]))
            else:
                tokens.append(self.rng.choice(alphabet))
        return tokens

    def short_text(self):
        shape = self.rng.random()
        if shape < 0.3:  # something that may well be a number
            return list(self.rng.choice(["5", "4", "3", "12.5", "-7", "0", "1e308", "1e-320",
                                         "0.5", "45", "90", "3,5", "1E3", " 2 ", "+8",
                                         "99999999999999999999", "0.000001"]))
        return self.random_tokens(self.rng.randint(1, 14), SHORT_ALPHABET)

    def long_text(self):
        length = self.rng.randint(1000, 5000)
        if self.rng.random() < 0.3:  # a very long number
            return "".join(self.rng.choice("0123456789") for _ in range(length))
        return "".join(self.rng.choice(LONG_ALPHABET) for _ in range(length))

    def start_of_edit(self, field):
        x, y = self.field_point(field)
        lines = [f"mousemove {x} {y}", *CLICK]
        mode = self.rng.choice(["replace", "replace", "append", "insert"])
        if mode == "replace":
            lines.append("key --delay 4 ctrl+a BackSpace")
        elif mode == "append":
            lines.append("key --delay 4 End")
        return lines, mode

    def act_type(self):
        field = self.rng.randint(1, 40)
        lines, mode = self.start_of_edit(field)
        tokens = self.short_text()
        xdotool_script(lines + type_commands(tokens))
        shown = "".join(t if isinstance(t, str) else "<" + t[1] + ">" for t in tokens)
        return f"type {mode} Edit{field} {shown!r}"

    def act_paste(self):
        field = self.rng.randint(1, 40)
        text = self.long_text()
        lines, mode = self.start_of_edit(field)
        self.clipboard.offer(text)
        xdotool_script(lines + ["key --delay 4 ctrl+v"])
        return f"paste {mode} Edit{field} {len(text)} characters {text[:12]!r}..."

    def act_keys(self):
        field = self.rng.randint(1, 40)
        x, y = self.field_point(field)
        keys = [self.rng.choice(CONTROL_KEYS) for _ in range(self.rng.randint(1, 6))]
        self.may_click = "space" in keys  # on a button that has the focus
        xdotool_script([f"mousemove {x} {y}", *CLICK, "key --delay 4 " + " ".join(keys)])
        return f"keys Edit{field} {' '.join(keys)}"

    def act_button(self):
        number = self.rng.randint(1, 10)
        x, y = self.button_point(number)
        xdotool_script([f"mousemove {x} {y}", *CLICK])
        return f"click Button{number}"

    def act_information(self):
        name = self.rng.choice(sorted(INFO_WINDOWS))
        item, (left, top, width, height) = INFO_WINDOWS[name]
        close_by_button = self.rng.random() < 0.8
        # A box still on its way would block the menu.
        self.await_box(0.1)
        self.dismiss_boxes()
        menu = None
        for _ in range(3):  # a click on the title may close a menu still open
            xdotool_script([f"mousemove {FORM1_LEFT + INFORMACION_X} "
                            f"{FORM1_TOP + self.menu_height // 2}", *CLICK])
            self.sync()
            menu = wait_until(lambda: self.x.popups(), 10)
            if menu:
                break
        if not menu:
            raise SoakFailure("the Información menu did not open")
        menu = menu[0]
        item_height = menu.height // 2
        xdotool_script([f"mousemove {menu.left + 40} {menu.top + item_height * item + item_height // 2}",
                        *CLICK])
        window = wait_until(lambda: self.x.find(name))
        if not window:
            raise SoakFailure(f"{name} did not open from the menu")
        self.sync()
        if close_by_button:
            xdotool_script([f"mousemove {window.left + left + width // 2} "
                            f"{window.top + top + height // 2}", *CLICK])
        else:
            self.x.close_window(window.id)
        if not wait_until(lambda: self.x.find(name) is None):
            raise SoakFailure(f"{name} did not close")
        return f"open {name} and close it by {'its button' if close_by_button else 'the close box'}"

    ACTIONS = {"type": 34, "paste": 6, "keys": 14, "button": 44, "information": 2}

    def step(self, number):
        self.check_alive()
        began = time.monotonic()
        self.dismiss_boxes()
        self.seconds["dismissing boxes"] += time.monotonic() - began
        action = self.rng.choices(self.actions, self.weights)[0]
        self.may_click = action == "button"
        self.counts[action] += 1
        began = time.monotonic()
        self.history.append(f"step {number}: " + getattr(self, "act_" + action)())
        self.sync()
        if self.may_click:
            self.await_box(0.08)
        self.seconds[action] += time.monotonic() - began

    def empty_fields(self):
        """Empties every field from the keyboard, as a user would: what the
        fields hold is not what the program keeps."""
        lines = []
        for number in FIELDS:
            x, y = self.field_point(number, inside_x=5)
            lines += [f"mousemove {x} {y}", *CLICK, "key --delay 4 ctrl+a BackSpace"]
        xdotool_script(lines)
        self.sync()

    def settle(self):
        """No box, menu or information window up, every field empty, nothing
        pending, then a pause: the same state at every measurement."""
        self.dismiss_boxes()
        self.empty_fields()
        for _ in range(5):
            self.await_box(0.25)
            self.dismiss_boxes()
            if self.x.popups():
                xdotool_script(["key Escape"])
            for name in INFO_WINDOWS:
                if self.x.find(name):
                    raise SoakFailure(f"{name} is still open")
            self.sync()
            # A pause of the test's own, not a wait for something: half a
            # second with nothing sent, so that every measurement is taken
            # of the program idle, and a box or menu that shows while
            # nothing is sent is caught below.
            time.sleep(0.5)
            self.sync()
            if self.failure_box() is None and not self.x.popups():
                return Resident(self.program.pid)
        raise SoakFailure("boxes or menus keep showing while nothing is sent")

    # The final checks.

    def computes(self, velmora_solve):
        """Edit1..Edit3 of the first panel set to 5, 4, 3; Button1 must give
        velmora-solve's angle in Edit4."""
        self.settle()
        for field, text in ((1, "5"), (2, "4"), (3, "3")):
            x, y = self.field_point(field, 10)
            xdotool_script([f"mousemove {x} {y}", *CLICK, "key --delay 4 ctrl+a BackSpace",
                            f'type --delay 12 -- "{text}"'])
        x, y = self.button_point(1)
        xdotool_script([f"mousemove {x} {y}", *CLICK])
        self.sync()
        if self.await_box(1.0):
            raise SoakFailure("Button1 with 5, 4, 3 shows a failure box")
        self.clipboard.stop()
        x, y = self.field_point(4, 10)
        xdotool_script([f"mousemove {x} {y}", *CLICK, "key --delay 4 ctrl+a ctrl+c"])
        self.sync()
        shown = run("xclip", "-o", "-selection", "clipboard").stdout.strip()
        solved = run(velmora_solve, "ang", "H=5", "A=4", "O=3")
        expected = solved.stdout.strip()
        if solved.returncode != 0 or not expected.startswith("ANG = "):
            raise SoakFailure(f"velmora-solve answered {solved.returncode}: "
                              f"{(solved.stdout + solved.stderr).strip()!r}")
        print(f"Edit4 shows {shown!r}; velmora-solve: {expected!r}", flush=True)
        if f"ANG = {shown}" != expected:
            raise SoakFailure(f"Edit4 shows {shown!r}, velmora-solve {expected!r}")

    def terminate(self):
        self.check_alive()
        self.program.send_signal(signal.SIGTERM)
        try:
            code = self.program.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise SoakFailure(f"the program did not end within {WAIT} s of SIGTERM")
        if code != 0:
            raise SoakFailure(f"after SIGTERM the exit code is {code}, not 0")

    def clean_up(self):
        self.clipboard.stop(released=False)  # the verdict is in; nothing follows
        if self.program is not None and self.program.poll() is None:
            self.program.kill()
            self.program.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("velmora")
    parser.add_argument("velmora_solve")
    parser.add_argument("--steps", type=int, default=2000)
    parser.add_argument("--seed", type=int,
                        default=int(os.environ.get("VELMORA_SOAK_SEED", DEFAULT_SEED)))
    parser.add_argument("--only", metavar="ACTION,...",
                        help="run only these kinds of action, to find out which one makes "
                             "memory grow: " + ", ".join(sorted(Soak.ACTIONS)))
    parser.add_argument("--every", type=int, default=1000, metavar="N",
                        help="print the resident memory every N steps")
    parser.add_argument("--report-memory-only", action="store_true",
                        help="print the memory growth without failing on it")
    args = parser.parse_args()
    only = args.only.split(",") if args.only else None
    if only and not set(only) <= set(Soak.ACTIONS):
        parser.error("--only takes " + ", ".join(sorted(Soak.ACTIONS)))
    if args.steps < 2:
        parser.error("--steps must be at least 2")
    # Memory is compared from here to the end; before it, caches fill.
    baseline_step = 500 if args.steps >= 1000 else args.steps // 2

    print(f"soak: seed {args.seed}, {args.steps} steps "
          f"(replay with --seed {args.seed} --steps {args.steps})", flush=True)
    soak = Soak(args.velmora, args.seed, only)
    started = time.monotonic()
    rss = {}
    try:
        soak.start()
        rss["start"] = soak.settle()
        for number in range(1, args.steps + 1):
            soak.step(number)
            if number == baseline_step or number == args.steps or number % args.every == 0:
                rss[number] = soak.settle()
                print(f"step {number}: {rss[number]}, "
                      f"{time.monotonic() - started:.0f} s", flush=True)
        elapsed = time.monotonic() - started
        soak.computes(args.velmora_solve)
        soak.terminate()
    except (SoakFailure, subprocess.TimeoutExpired, OSError) as error:
        print(f"FAILED  seed {args.seed}: {error}", flush=True)
        print("last actions:\n  " + "\n  ".join(soak.history), flush=True)
        try:
            print("windows on the screen:\n  " + "\n  ".join(
                str(window) for window in soak.x.windows()), flush=True)
        except OSError:
            pass
        soak.clean_up()
        return 1
    finally:
        soak.clean_up()

    growth = rss[args.steps].own - rss[baseline_step].own
    print(f"steps {args.steps} in {elapsed:.1f} s; resident memory at start: {rss['start']}; "
          f"at step {baseline_step}: {rss[baseline_step]}; at the end: {rss[args.steps]}; "
          f"own memory grew {growth:+d} KiB (limit {RSS_GROWTH_LIMIT_KIB} KiB), VmRSS "
          f"{rss[args.steps].total - rss[baseline_step].total:+d} KiB", flush=True)
    print("actions: " + ", ".join(f"{name} {count}" for name, count in sorted(soak.counts.items())),
          flush=True)
    print("seconds: " + ", ".join(f"{name} {value:.1f}"
                                  for name, value in sorted(soak.seconds.items())), flush=True)
    if growth > RSS_GROWTH_LIMIT_KIB and args.report_memory_only:
        print(f"note    resident memory grew by {growth} KiB between step {baseline_step} "
              f"and step {args.steps}, over the limit (reported only)", flush=True)
    elif growth > RSS_GROWTH_LIMIT_KIB:
        print(f"FAILED  resident memory grew by {growth} KiB between step {baseline_step} "
              f"and step {args.steps} (seed {args.seed})", flush=True)
        return 1
    print("ok      the program computes, never crashed, ends with code 0 on SIGTERM, "
          "and its memory stayed flat", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
