# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""A connection of our own to the X server, for the tests that drive the
real program: the screen's top-level windows, the window manager's
messages, and a _NET_WM_PING to synchronise with the program."""
import collections
import ctypes
import os
import select
import time

from .checks import WAIT


class ClientMessage(ctypes.Structure):
    # Laid out as Xlib's XClientMessageEvent, padded to the size of an XEvent.
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                ("padding", ctypes.c_long * 12)]


class WindowAttributes(ctypes.Structure):
    # Xlib's XWindowAttributes.
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
                ("window_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("screen", ctypes.c_void_p)]


Window = collections.namedtuple("Window", "id name popup left top width height")


class XDisplay:
    """Lists the screen's top-level windows, sends the window manager's
    messages, and synchronises with the program: a _NET_WM_PING is answered
    only once the program has handled every event that came before it."""

    CLIENT_MESSAGE_EVENT = 33
    STRUCTURE_NOTIFY_MASK = 1 << 17
    IS_VIEWABLE = 2
    WM_NAME = 39
    ANY_PROPERTY_TYPE = 0

    def __init__(self):
        x = ctypes.cdll.LoadLibrary("libX11.so.6")
        c_display, c_window = ctypes.c_void_p, ctypes.c_ulong
        x.XOpenDisplay.restype = c_display
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = c_window
        x.XDefaultRootWindow.argtypes = [c_display]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [c_display, ctypes.c_char_p, ctypes.c_int]
        x.XSelectInput.argtypes = [c_display, c_window, ctypes.c_long]
        x.XSendEvent.argtypes = [c_display, c_window, ctypes.c_int, ctypes.c_long,
                                 ctypes.c_void_p]
        x.XFlush.argtypes = [c_display]
        x.XPending.argtypes = [c_display]
        x.XNextEvent.argtypes = [c_display, ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [c_display]
        x.XQueryTree.argtypes = [c_display, c_window, ctypes.POINTER(c_window),
                                 ctypes.POINTER(c_window),
                                 ctypes.POINTER(ctypes.POINTER(c_window)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetWindowAttributes.argtypes = [c_display, c_window,
                                           ctypes.POINTER(WindowAttributes)]
        x.XGetWindowProperty.argtypes = [
            c_display, c_window, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
        x.XGetSelectionOwner.restype = c_window
        x.XGetSelectionOwner.argtypes = [c_display, ctypes.c_ulong]
        x.XGetInputFocus.argtypes = [c_display, ctypes.POINTER(c_window),
                                     ctypes.POINTER(ctypes.c_int)]
        x.XCloseDisplay.argtypes = [c_display]
        x.XAutoRepeatOff.argtypes = [c_display]
        # A window may go away between listing and asking about it: such an
        # error must not end this process (Xlib's default handler would).
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self._ignore_errors = handler_type(lambda display, error: 0)
        x.XSetErrorHandler(self._ignore_errors)

        self.x = x
        self.display = x.XOpenDisplay(None)
        if not self.display:
            raise OSError("cannot open the X display " + os.environ.get("DISPLAY", "(unset)"))
        self.root = x.XDefaultRootWindow(self.display)
        atom = lambda name: x.XInternAtom(self.display, name, 0)
        self.wm_protocols = atom(b"WM_PROTOCOLS")
        self.wm_delete_window = atom(b"WM_DELETE_WINDOW")
        self.net_wm_ping = atom(b"_NET_WM_PING")
        self.net_wm_name = atom(b"_NET_WM_NAME")
        self.clipboard = atom(b"CLIPBOARD")
        # The ping's answer is sent to the root window, for the clients that
        # listen there for its structure changes.
        x.XSelectInput(self.display, self.root, self.STRUCTURE_NOTIFY_MASK)
        self.fd = x.XConnectionNumber(self.display)
        self.token = 0
        attributes = WindowAttributes()
        x.XGetWindowAttributes(self.display, self.root, ctypes.byref(attributes))
        self.screen_size = (attributes.width, attributes.height)

    def name(self, window):
        for property_atom in (self.net_wm_name, self.WM_NAME):
            kind, size, items, after = (ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(),
                                        ctypes.c_ulong())
            data = ctypes.POINTER(ctypes.c_ubyte)()
            status = self.x.XGetWindowProperty(
                self.display, window, property_atom, 0, 256, 0, self.ANY_PROPERTY_TYPE,
                ctypes.byref(kind), ctypes.byref(size), ctypes.byref(items),
                ctypes.byref(after), ctypes.byref(data))
            if status == 0 and data:
                text = bytes(data[:items.value]).decode("utf-8", "replace")
                self.x.XFree(data)
                if size.value == 8 and items.value:
                    return text
        return ""

    def windows(self):
        """The visible top-level windows (popup: an override-redirect one,
        such as an open menu)."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, self.root, ctypes.byref(root),
                                 ctypes.byref(parent), ctypes.byref(children),
                                 ctypes.byref(count)):
            return []
        ids = [children[i] for i in range(count.value)]
        if children:
            self.x.XFree(children)
        found = []
        for window in ids:
            attributes = WindowAttributes()
            if not self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
                continue  # gone meanwhile
            if attributes.map_state != self.IS_VIEWABLE:
                continue
            found.append(Window(window, self.name(window), bool(attributes.override_redirect),
                                attributes.x, attributes.y, attributes.width,
                                attributes.height))
        return found

    def visible(self, window):
        attributes = WindowAttributes()
        return bool(self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes))
                    and attributes.map_state == self.IS_VIEWABLE)

    def find(self, name, popup=False):
        for window in self.windows():
            if window.name == name and window.popup == popup:
                return window
        return None

    def popups(self):
        return [window for window in self.windows() if window.popup]

    def send_protocol(self, window, protocol, token=0):
        message = ClientMessage()
        message.type = self.CLIENT_MESSAGE_EVENT
        message.window = window
        message.message_type = self.wm_protocols
        message.format = 32
        message.data[0] = protocol
        message.data[1] = token
        message.data[2] = window
        self.x.XSendEvent(self.display, window, 0, 0, ctypes.byref(message))
        self.x.XFlush(self.display)

    def close_window(self, window):
        """What a window manager sends when the user closes a window."""
        self.send_protocol(window, self.wm_delete_window)

    def ping(self, window, timeout=WAIT, while_shown=False):
        """True once the window's owner answered; False after the timeout,
        or with `while_shown` as soon as the window no longer shows (a
        program that is ending, or a window that has closed, answers
        nothing)."""
        self.token = self.token % 1000000 + 1
        self.send_protocol(window, self.net_wm_ping, self.token)
        deadline = time.monotonic() + timeout
        event = ClientMessage()
        while True:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(event))
                if (event.type == self.CLIENT_MESSAGE_EVENT
                        and event.message_type == self.wm_protocols
                        and event.data[0] == self.net_wm_ping and event.data[1] == self.token):
                    return True
            remaining = deadline - time.monotonic()
            if remaining <= 0 or (while_shown and not self.visible(window)):
                return False
            select.select([self.fd], [], [], min(remaining, 0.05))

    def cardinals(self, window, name):
        """A property of format 32 (CARDINAL, WINDOW, ATOM) as a list of
        numbers; empty when the window has no such property."""
        kind, size, items, after = (ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(),
                                    ctypes.c_ulong())
        data = ctypes.POINTER(ctypes.c_ubyte)()
        status = self.x.XGetWindowProperty(
            self.display, window, self.x.XInternAtom(self.display, name.encode(), 0), 0,
            1 << 24, 0, self.ANY_PROPERTY_TYPE, ctypes.byref(kind), ctypes.byref(size),
            ctypes.byref(items), ctypes.byref(after), ctypes.byref(data))
        if status != 0 or not data:
            return []
        # Xlib hands out 32-bit items as C longs.
        values = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:items.value]) \
            if size.value == 32 else []
        self.x.XFree(data)
        return values

    def atom(self, name):
        return self.x.XInternAtom(self.display, name.encode(), 0)

    def focus(self):
        """The window that has the keyboard focus (0 for none, 1 for
        PointerRoot)."""
        window, revert_to = ctypes.c_ulong(), ctypes.c_int()
        self.x.XGetInputFocus(self.display, ctypes.byref(window), ctypes.byref(revert_to))
        return window.value

    def clipboard_owner(self):
        return self.x.XGetSelectionOwner(self.display, self.clipboard)

    def key_repeat_off(self):
        """Turns the server's key auto-repeat off for good: a key that the
        test taps must arrive once, even when the machine is so busy that
        its release comes late (the server would repeat the key meanwhile)."""
        self.x.XAutoRepeatOff(self.display)
        self.x.XFlush(self.display)

    def close(self):
        self.x.XCloseDisplay(self.display)
        self.display = None
