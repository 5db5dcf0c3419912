// SPDX-License-Identifier: MIT
#include "state/hidden_name_guard.hpp"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <utility>

namespace morvane::HiddenNameGuard {
namespace {

// The signals whose default action ends the program and that can be caught.
constexpr std::array kEndingSignals{SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
                                    SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

char armedPath[PATH_MAX + 1];
std::array<bool, kEndingSignals.size()> taken{};

void removeThenEnd(int signal) {
    ::unlink(armedPath);  // async-signal-safe; the handler was reset to the default on entry
    ::raise(signal);      // delivered once this handler returns: the program ends as it would have
}

}  // namespace

void arm(const std::string& path) {
    disarm();
    if (path.size() > PATH_MAX) return;
    std::memcpy(armedPath, path.c_str(), path.size() + 1);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        struct sigaction now {};
        if (::sigaction(kEndingSignals[i], nullptr, &now) != 0 || now.sa_handler != SIG_DFL ||
            (now.sa_flags & SA_SIGINFO) != 0)
            continue;  // the program handles or ignores it itself
        struct sigaction remove {};
        remove.sa_handler = removeThenEnd;
        remove.sa_flags = SA_RESETHAND;
        sigfillset(&remove.sa_mask);
        taken[i] = ::sigaction(kEndingSignals[i], &remove, nullptr) == 0;
    }
}

void disarm() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (!std::exchange(taken[i], false)) continue;
        struct sigaction back {};
        back.sa_handler = SIG_DFL;
        ::sigaction(kEndingSignals[i], &back, nullptr);
    }
}

}  // namespace morvane::HiddenNameGuard
