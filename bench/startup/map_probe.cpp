// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Launches a program and measures how long it takes until its top-level
// window with a given title is mapped on the X display, then closes that
// window as the window manager's close box would and reports the program's
// peak resident memory.
//
//   map_probe [--title TITLE] [--settle-ms MS] [--timeout-ms MS] -- PROGRAM [ARGS...]
//
// Prints one line: "<milliseconds to map> <peak RSS in KiB> <CPU milliseconds>
// <exit status> <page faults>". Exits with 0 when the window was mapped and the program
// then ended with status 0; with 1 otherwise (the reason goes to standard
// error).
//
// The root window's SubstructureNotify events are selected before the
// program is started, so no MapNotify can be missed, and the clock (a
// monotonic one) starts just before the fork. Without a window manager the
// top-level windows stay children of the root and the MapNotify comes when
// the program maps its window. Peak memory comes from wait4(), the same
// source GNU time uses, for the program alone, as do its processor time
// (user and system) and its page faults, which count the kernel's work of
// mapping its files and memory.
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Options {
    std::string title = "Form1";
    // Time the program gets, once mapped, to paint its window before it is
    // closed: its memory peak then includes the first painting.
    long settleMs = 200;
    long timeoutMs = 20000;
    char** command = nullptr;
};

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "map_probe: %s\n", message.c_str());
    std::exit(1);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    int index = 1;
    for (; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--") {
            ++index;
            break;
        }
        if (index + 1 >= argc)
            Fail("option " + std::string(argument) + " needs a value");
        if (argument == "--title")
            options.title = argv[++index];
        else if (argument == "--settle-ms")
            options.settleMs = std::atol(argv[++index]);
        else if (argument == "--timeout-ms")
            options.timeoutMs = std::atol(argv[++index]);
        else
            Fail("unknown option " + std::string(argument));
    }
    if (index >= argc)
        Fail(
            "usage: map_probe [--title T] [--settle-ms MS] [--timeout-ms MS] -- PROGRAM [ARGS...]");
    options.command = argv + index;
    return options;
}

template <class T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()),
                              nullptr),
        &std::free);
    if (!reply)
        Fail("cannot intern atom " + std::string(name));
    return reply->atom;
}

// The window's title: _NET_WM_NAME (UTF-8) when set, WM_NAME otherwise.
std::string WindowTitle(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t netWmName) {
    for (const xcb_atom_t property : {netWmName, xcb_atom_t(XCB_ATOM_WM_NAME)}) {
        const XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                   nullptr),
            &std::free);
        if (reply && reply->format == 8 && xcb_get_property_value_length(reply.get()) > 0)
            return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               std::size_t(xcb_get_property_value_length(reply.get())));
    }
    return {};
}

void SendDeleteWindow(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols,
                      xcb_atom_t deleteWindow) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = protocols;
    event.data.data32[0] = deleteWindow;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

pid_t Launch(char** command) {
    const pid_t child = fork();
    if (child < 0)
        Fail(std::string("fork: ") + std::strerror(errno));
    if (child == 0) {
        // Our standard output carries the result line only.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(command[0], command);
        std::fprintf(stderr, "map_probe: cannot run %s: %s\n", command[0], std::strerror(errno));
        _exit(127);
    }
    return child;
}

// Waits for the child to end, at most until `deadline`; returns whether it did.
bool WaitForChild(pid_t child, double deadline, int& status, rusage& usage) {
    for (;;) {
        const pid_t ended = wait4(child, &status, WNOHANG, &usage);
        if (ended == child)
            return true;
        if (ended < 0)
            Fail(std::string("wait4: ") + std::strerror(errno));
        if (Now() >= deadline)
            return false;
        usleep(2000);
    }
}

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        Fail("cannot open the X display (is DISPLAY set?)");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int skip = 0; skip < screenNumber; ++skip)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;

    // The program must not inherit our connection.
    fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);

    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t* error = xcb_request_check(
            connection,
            xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        Fail("cannot watch the root window");
    }
    const xcb_atom_t protocols = InternAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = InternAtom(connection, "WM_DELETE_WINDOW");
    const xcb_atom_t netWmName = InternAtom(connection, "_NET_WM_NAME");

    const double start = Now();
    const pid_t child = Launch(options.command);
    const double deadline = start + double(options.timeoutMs);

    int status = 0;
    rusage usage{};
    bool ended = false;
    double mapped = -1;
    xcb_window_t window = XCB_WINDOW_NONE;
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (mapped < 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // Taken as the event is read, before the title is asked for.
            const double received = Now();
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                if (!map->override_redirect &&
                    WindowTitle(connection, map->window, netWmName) == options.title) {
                    mapped = received;
                    window = map->window;
                }
            }
            std::free(event);
            if (mapped >= 0)
                break;
        }
        if (mapped >= 0)
            break;
        if (xcb_connection_has_error(connection))
            Fail("lost the X display");
        if (wait4(child, &status, WNOHANG, &usage) == child) {
            ended = true;
            break;
        }
        const double left = deadline - Now();
        if (left <= 0)
            break;
        // Short slices, so that a program that ends without a window is noticed.
        poll(&watch, 1, left < 50 ? int(left) + 1 : 50);
    }

    if (mapped < 0) {
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            Fail("no window titled '" + options.title + "' was mapped in time");
        }
        Fail("the program ended without mapping a window titled '" + options.title + "'");
    }

    usleep(useconds_t(options.settleMs * 1000));
    SendDeleteWindow(connection, window, protocols, deleteWindow);
    if (!WaitForChild(child, Now() + double(options.timeoutMs), status, usage)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        Fail("the program did not end after its window was closed");
    }
    xcb_disconnect(connection);

    const double cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const long pageFaults = usage.ru_minflt + usage.ru_majflt;
    std::printf("%.3f %ld %.1f %d %ld\n", mapped - start, usage.ru_maxrss, cpuMs, exitCode,
                pageFaults);
    return exitCode == 0 ? 0 : 1;
}
