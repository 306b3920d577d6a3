# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Finds a running program's controls the way a screen reader does: by their
accessible names and roles, over AT-SPI (the accessibility bus that Qt's
Linux bridge serves), and tells where they are on the screen, so that a test
can click and type into them as a user would instead of at fixed offsets.

The program must run with its accessibility bridge on: a session bus for the
test (dbus-run-session around it, which also starts the accessibility bus on
demand) and ACCESSIBLE_ENVIRONMENT in the program's environment. Needs
Debian's python3-gi, gir1.2-atspi-2.0 and at-spi2-core.
"""
import collections
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from .checks import WAIT  # noqa: E402

# Qt's bridge serves the bus even when no screen reader has asked for it.
ACCESSIBLE_ENVIRONMENT = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

# The roles of the kinds of control the tests act on. Qt has given a
# one-line edit the role "text" and, in later versions, "entry".
FIELD = (Atspi.Role.TEXT, Atspi.Role.ENTRY)
BUTTON = (Atspi.Role.PUSH_BUTTON,)
MENU_ITEM = (Atspi.Role.MENU_ITEM,)
PANEL = (Atspi.Role.PANEL, Atspi.Role.GROUPING)


class ControlNotFound(LookupError):
    pass


class Extents(collections.namedtuple("Extents", "left top width height")):
    """A control's place on the screen, in the screen's pixels."""

    @property
    def centre(self):
        return (self.left + self.width // 2, self.top + self.height // 2)


def _showing(accessible):
    states = accessible.get_state_set()
    return states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)


class AccessibleControls:
    """The controls of one running program, found by its process id."""

    def __init__(self, pid, timeout=WAIT):
        Atspi.init()
        self.pid = pid
        self.timeout = timeout
        self._application = None
        self._known = {}  # (name, roles) -> the control last found by them

    def application(self):
        """The program's accessible application, waited for: its bridge
        registers a moment after the program has started."""
        deadline = time.monotonic() + self.timeout
        while self._application is None:
            self._application = self._find_application()
            if self._application is None:
                if time.monotonic() > deadline:
                    raise ControlNotFound(
                        f"no accessible application of process {self.pid} on the "
                        f"accessibility bus after {self.timeout} s (is its bridge on?)")
                time.sleep(0.1)
        return self._application

    def _find_application(self):
        desktop = Atspi.get_desktop(0)
        desktop.clear_cache()
        for index in range(desktop.get_child_count()):
            try:
                candidate = desktop.get_child_at_index(index)
                if candidate is not None and candidate.get_process_id() == self.pid:
                    return candidate
            except GLib.Error:
                continue  # an application that went away meanwhile
        return None

    def _showing_matches(self, name, roles):
        """The showing controls of that name and role, in the order of the
        program's tree; hidden windows and closed menus are skipped with
        everything in them. What the bus library keeps of the tree is
        dropped first: windows come and go and menus open and close, and
        the lookup must see the program as it is now."""
        application = self.application()
        application.clear_cache()
        pending = [application]
        while pending:
            accessible = pending.pop()
            try:
                role = accessible.get_role()
                if role != Atspi.Role.APPLICATION and not _showing(accessible):
                    continue
                if role in roles and accessible.get_name() == name:
                    yield accessible
                count = accessible.get_child_count()
                children = [accessible.get_child_at_index(i) for i in range(count)]
            except GLib.Error:
                continue  # a control that went away meanwhile
            pending.extend(child for child in reversed(children) if child is not None)

    @staticmethod
    def _extents(accessible, name, roles):
        """The control's place, or None when it no longer shows by that
        name (hidden, closed, or gone)."""
        try:
            accessible.clear_cache()
            if (accessible.get_name() != name or accessible.get_role() not in roles
                    or not _showing(accessible)):
                return None
            extents = accessible.get_extents(Atspi.CoordType.SCREEN)
        except GLib.Error:
            return None
        if extents.width <= 0 or extents.height <= 0:
            return None
        return Extents(extents.x, extents.y, extents.width, extents.height)

    def find(self, name, roles):
        """The place of the showing control of that name and role; waited
        for, since windows and menus take a moment to appear. Fails naming
        the control when none shows up in time. The control found is kept:
        the next lookup by the same name asks it first, which spares a walk
        through the whole tree while it still shows."""
        key = (name, tuple(roles))
        deadline = time.monotonic() + self.timeout
        while True:
            known = self._known.get(key)
            extents = known and self._extents(known, name, roles)
            if extents:
                return extents
            for accessible in self._showing_matches(name, roles):
                extents = self._extents(accessible, name, roles)
                if extents:
                    self._known[key] = accessible
                    return extents
            if time.monotonic() > deadline:
                kinds = " or ".join(role.value_nick for role in roles)
                raise ControlNotFound(
                    f"no {kinds} named '{name}' shows in process {self.pid} "
                    f"after {self.timeout} s")
            time.sleep(0.1)

    def centre(self, name, roles):
        """Where a user clicks the control: its middle."""
        return self.find(name, roles).centre


class FocusWatcher:
    """The controls of one program that take the keyboard focus, in the
    order the bus reports them, as a screen reader follows them: what shows
    in a popup menu is found this way, since Qt leaves popups out of the
    program's tree of windows."""

    def __init__(self, pid):
        Atspi.init()
        self.pid = pid
        self.focused = []
        self._listener = Atspi.EventListener.new(self._record)
        self._listener.register("object:state-changed:focused")

    def _record(self, event):
        try:
            source = event.source
            if event.detail1 == 1 and source is not None and source.get_process_id() == self.pid:
                self.focused.append(source)
        except GLib.Error:
            pass  # gone meanwhile

    def wait_for(self, roles, timeout=WAIT):
        """The first control of those roles to take the focus from now on,
        or None when none does in time."""
        start = len(self.focused)
        context = GLib.MainContext.default()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for control in self.focused[start:]:
                try:
                    if control.get_role() in roles:
                        return control
                except GLib.Error:
                    continue
            if not context.iteration(False):
                time.sleep(0.01)
        return None

    def stop(self):
        self._listener.deregister("object:state-changed:focused")
