// SPDX-License-Identifier: MIT
// Starts a program and times how long it takes until its first top-level window is mapped.
//
//   startup_probe SETTLE_MS COMMAND [ARGS...]
//
// The clock starts right before fork(); the map is seen as a MapNotify event on the root window
// (the probe listens before the program starts, so no map is missed and there is no polling).
// The probe then waits SETTLE_MS so the first paint happens, sends SIGTERM to the process that
// owns the window (its _NET_WM_PID, which may be a grandchild when COMMAND is a wrapper such as
// /usr/bin/time) and waits for COMMAND to end. Prints one line:
//   map_ms=12.345 window_pid=1234 title="..."
// Exits 1 when no window appears within 30 s or the program ends first.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

long windowPid(Display* display, Window window) {
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

void stop(pid_t child, long pid) {
    kill(pid > 0 ? static_cast<pid_t>(pid) : child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTLE_MS COMMAND [ARGS...]\n", argv[0]);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        std::perror("exec");
        _exit(127);
    }

    const double deadline = start + 30000.0;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.override_redirect) continue;
            const double mapped = nowMs();
            XSync(display, False);
            const long pid = windowPid(display, event.xmap.window);
            char* title = nullptr;
            XFetchName(display, event.xmap.window, &title);
            std::printf("map_ms=%.3f window_pid=%ld title=\"%s\"\n", mapped - start, pid,
                        title != nullptr ? title : "");
            std::fflush(stdout);
            if (title != nullptr) XFree(title);
            usleep(static_cast<useconds_t>(settleMs) * 1000u);
            stop(child, pid);
            XCloseDisplay(display);
            return 0;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "startup_probe: %s ended before showing a window\n", argv[2]);
            return 1;
        }
        if (nowMs() > deadline) {
            std::fprintf(stderr, "startup_probe: no window within 30 s\n");
            stop(child, -1);
            return 1;
        }
        poll(&connection, 1, 5);
    }
}
