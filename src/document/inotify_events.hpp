// SPDX-License-Identifier: MIT
#pragma once
// The events waiting on an inotify descriptor, one at a time, for the follows of a file and of
// a folder.

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace morvane {

// Reads every event waiting on the non-blocking inotify descriptor `fd` and hands each to `use`
// with the name it carries (empty when it names none).
template <class Use>
void readInotifyEvents(int fd, Use use) {
    alignas(inotify_event) std::array<char, 4096> buffer{};
    ssize_t length = 0;
    while ((length = ::read(fd, buffer.data(), buffer.size())) > 0) {
        for (ssize_t at = 0; at < length;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const char* name = buffer.data() + at + sizeof event;
            at += static_cast<ssize_t>(sizeof event + event.len);
            use(event, event.len > 0 ? name : "");
        }
    }
}

}  // namespace morvane
