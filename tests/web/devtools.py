# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Headless Chromium driven through the DevTools protocol over a pipe
(--remote-debugging-pipe): Chromium reads commands from its file descriptor
3 and writes answers and events to its descriptor 4, each message one JSON
text ended by a NUL byte. Only the standard library: no socket, no port,
nothing another program on the machine could reach.

Every wait is for a message from the browser; the deadline only turns a
browser that never answers into a failure with a message."""
import fcntl
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

# The options that keep a headless browser to itself: no first-run pages,
# no updates, sync or translation fetched in the background.
QUIET_OPTIONS = ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-features=Translate"]


class DevToolsError(Exception):
    """The browser answered a command with an error, ended, or kept silent
    past the deadline."""


class Chromium:
    """One headless Chromium with a fresh profile, in the language given
    (e.g. "es-ES"): its interface language and the language its pages are
    told the user reads. Use it in a with statement: it ends the browser
    and removes the profile."""

    def __init__(self, language, log_path, deadline_seconds, program="chromium"):
        self.deadline_seconds = deadline_seconds
        self._profile = tempfile.mkdtemp(prefix="velmora-chromium-")
        self._next_id = 0
        self._received = b""
        self._events = []  # events read while waiting for something else
        commands_read, self._commands = os.pipe()
        self._answers, answers_written = os.pipe()
        arguments = [program, *QUIET_OPTIONS, f"--user-data-dir={self._profile}",
                     "--remote-debugging-pipe", f"--lang={language}",
                     f"--accept-lang={language}"]
        self._process = self._start(arguments, commands_read, answers_written, log_path)

    @staticmethod
    def _start(arguments, commands_read, answers_written, log_path):
        """Starts the browser with the pipes' ends at its descriptors 3
        and 4, its messages to the log."""
        # Copies at 10 and above, so that putting them at 3 and 4 in the
        # child never overwrites one with the other.
        child_ends = [fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
                      for fd in (commands_read, answers_written)]
        os.close(commands_read)
        os.close(answers_written)

        def put_pipe_ends_at_3_and_4():  # in the child, before it runs the browser
            os.dup2(child_ends[0], 3)
            os.dup2(child_ends[1], 4)

        try:
            with open(log_path, "ab") as log:
                # The test runs no threads of its own, which a function run
                # between fork and exec could deadlock with.
                return subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=log,
                                        stderr=log, pass_fds=(3, 4),
                                        preexec_fn=put_pipe_ends_at_3_and_4)
        finally:
            for fd in child_ends:
                os.close(fd)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        if self._process.poll() is None:
            try:
                self.command("Browser.close")
            except DevToolsError:
                self._process.kill()
            try:
                self._process.wait(timeout=self.deadline_seconds)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        for fd in (self._commands, self._answers):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self._profile, ignore_errors=True)

    def command(self, method, params=None, session=None, deadline_seconds=None):
        """Sends one command and returns its result, once the browser has
        carried it out: within `deadline_seconds`, by default the browser's
        deadline."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self._write(json.dumps(message).encode() + b"\0")
        expected = self._next_id
        answer = self._read_until(lambda m: m.get("id") == expected, f"the answer to {method}",
                                  deadline_seconds)
        if "error" in answer:
            raise DevToolsError(f"{method}: {answer['error'].get('message')}")
        return answer.get("result", {})

    def event(self, method, session=None, description=None):
        """The parameters of the next event of that name (of that page's
        session), whether it came already or comes later."""
        def wanted(message):
            return message.get("method") == method and message.get("sessionId") == session

        for index, message in enumerate(self._events):
            if wanted(message):
                del self._events[index]
                return message.get("params", {})
        return self._read_until(wanted, description or f"the event {method}").get("params", {})

    def discard_events(self, method, session=None):
        self._events = [m for m in self._events
                        if not (m.get("method") == method and m.get("sessionId") == session)]

    def open_page(self):
        """A new blank tab, attached to, with its page's events on."""
        target = self.command("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.command("Target.attachToTarget",
                               {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session)
        page.send("Page.enable")
        return page

    def _write(self, data):
        while data:
            try:
                written = os.write(self._commands, data)
            except BrokenPipeError:
                raise DevToolsError(f"Chromium has ended (exit status {self._process.poll()})")
            data = data[written:]

    def _read_until(self, wanted, description, deadline_seconds=None):
        """Reads messages until one that `wanted` accepts; keeps the events
        read on the way for later. An answer to a command given up on is
        dropped when it comes."""
        seconds = deadline_seconds or self.deadline_seconds
        deadline = time.monotonic() + seconds
        while True:
            while b"\0" in self._received:
                text, _, self._received = self._received.partition(b"\0")
                message = json.loads(text)
                if wanted(message):
                    return message
                if "method" in message:
                    self._events.append(message)
            remaining = deadline - time.monotonic()
            readable, _, _ = select.select([self._answers], [], [], max(remaining, 0))
            if not readable:
                raise DevToolsError(f"no {description} within {seconds} s")
            chunk = os.read(self._answers, 1 << 20)
            if not chunk:
                raise DevToolsError(f"Chromium ended (exit status {self._process.poll()}) "
                                    f"while the test waited for {description}")
            self._received += chunk


class PageScriptError(DevToolsError):
    """A script evaluated in the page threw."""


class Page:
    """One tab of the browser, driven through its own session."""

    def __init__(self, browser, session):
        self.browser = browser
        self.session = session

    def send(self, method, deadline_seconds=None, **params):
        return self.browser.command(method, params, self.session, deadline_seconds)

    def event(self, method, description=None):
        return self.browser.event(method, self.session, description)

    def navigate(self, url):
        """Opens the address and returns once its load event has fired."""
        self.browser.discard_events("Page.loadEventFired", self.session)
        answer = self.send("Page.navigate", url=url)
        if answer.get("errorText"):
            raise DevToolsError(f"{url} did not open: {answer['errorText']}")
        self.event("Page.loadEventFired", f"the load event of {url}")

    def evaluate(self, expression, deadline_seconds=None):
        """The value of a JavaScript expression in the page; a promise is
        waited for, in the page, until it settles."""
        answer = self.send("Runtime.evaluate", deadline_seconds, expression=expression,
                           returnByValue=True, awaitPromise=True, userGesture=False)
        if "exceptionDetails" in answer:
            details = answer["exceptionDetails"]
            thrown = details.get("exception", {}).get("description") or details.get("text")
            raise PageScriptError(f"{expression!r} threw: {thrown}")
        return answer["result"].get("value")

    def wait_until(self, condition, what, deadline_seconds=None):
        """Returns the value of the JavaScript expression `condition` once
        it is truthy. The page itself watches for it: the expression is
        evaluated again after every change to the document and on every
        frame the page draws, so no fixed wait is involved; only the
        deadline ends a wait that never comes."""
        script = """new Promise(resolve => {
            const check = () => {
                let value;
                try { value = (%s); } catch (error) { value = undefined; }
                if (value) { watcher.disconnect(); resolve(value); return true; }
                return false;
            };
            const watcher = new MutationObserver(check);
            if (check()) return;
            watcher.observe(document, {subtree: true, childList: true, attributes: true,
                                       characterData: true});
            const everyFrame = () => { if (!check()) requestAnimationFrame(everyFrame); };
            requestAnimationFrame(everyFrame);
        })""" % condition
        try:
            return self.evaluate(script, deadline_seconds)
        except DevToolsError as error:
            raise DevToolsError(f"{what}: {error}") from None

    def next_frames(self, count=2):
        """Returns once the page has drawn `count` more frames, so that a
        change of style made before is on the screen."""
        self.evaluate("new Promise(resolve => { let left = %d; const next = () => "
                      "--left ? requestAnimationFrame(next) : resolve(true); "
                      "requestAnimationFrame(next); })" % count)
