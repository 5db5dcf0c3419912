// SPDX-License-Identifier: MIT
#include "app/quit_on_terminate.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace morvane {
namespace {

// The handler may only make async-signal-safe calls, so it writes a byte that the event loop
// reads (the self-pipe pattern).
int terminatePipe[2] = {-1, -1};

void onTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(terminatePipe[1], &byte, 1);
}

}  // namespace

void quitOnTerminate(QCoreApplication& app) {
    if (::pipe2(terminatePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;  // SIGTERM then just ends it
    auto* notifier = new QSocketNotifier(terminatePipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        while (::read(terminatePipe[0], &byte, 1) > 0) {
        }
        // exit() rather than quit(), which would close the windows and so ask about unsaved
        // edits: a signal to end cannot be answered. It also ends a modal dialog's loop, so an
        // open question means No, and nothing is written.
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace morvane
