// SPDX-License-Identifier: MIT
#pragma once
// The one fake of the byte file calls, for the state library tests and the window tests alike:
// a PosixCalls seam that passes every call on to the system, records it, and can make one fail.
// Tests run as root, which file permissions would not stop, so failures are injected here.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/posix_calls.hpp"

namespace morvane::test {

// What the recording seam saw, and which call it is told to fail.
struct CallLog {
    // "open", "fstat", "pread", "pwrite", "fsync", "close", "fchmod", "rename", "unlink"
    std::vector<std::string> calls;
    std::vector<int> opened;  // descriptors handed out
    std::vector<int> closed;  // descriptors passed to close
    std::vector<std::size_t> pwriteSizes;

    int openErrno = 0;                          // open fails with this, when not 0
    int readOnlyOpenErrno = 0;                  // read-only opens fail with this, when not 0
    bool readOnlyOpenFailsAfterAWrite = false;  // ... only once a pwrite has gone through
    int preadErrno = 0;                         // pread fails with this, when not 0
    int failPwriteNumber = 0;                   // this pwrite (counted from 1) fails; 0: none
    ssize_t failedPwriteResult = -1;
    int pwriteErrno = ENOSPC;
    int fsyncErrno = 0;    // fsync fails with this, when not 0
    int closeErrno = 0;    // close closes, then reports this, when not 0
    int newFileErrno = 0;  // opens that make a new file (O_EXCL) fail with this, when not 0
    int renameErrno = 0;   // rename fails with this, when not 0
    // Runs after each pread that went through, with its number counted from 1: another program
    // (the emulator) writing into the file between two reads.
    std::function<void(std::size_t)> afterPread;

    std::size_t count(std::string_view call) const {
        std::size_t n = 0;
        for (const auto& c : calls) n += (c == call);
        return n;
    }
};

namespace detail {

inline CallLog*& currentLog() {
    static CallLog* log = nullptr;
    return log;
}

inline int recordOpen(const char* path, int flags, mode_t mode) {
    CallLog& log = *currentLog();
    log.calls.emplace_back("open");
    const bool readOnly = (flags & O_ACCMODE) == O_RDONLY;
    const bool refuseRead = readOnly && log.readOnlyOpenErrno != 0 &&
                            (!log.readOnlyOpenFailsAfterAWrite || !log.pwriteSizes.empty());
    const bool refuseNew = (flags & O_EXCL) != 0 && log.newFileErrno != 0;
    if (log.openErrno != 0 || refuseRead || refuseNew) {
        errno = log.openErrno != 0 ? log.openErrno
                : refuseNew        ? log.newFileErrno
                                   : log.readOnlyOpenErrno;
        return -1;
    }
    const int fd = ::open(path, flags, mode);
    if (fd >= 0) log.opened.push_back(fd);
    return fd;
}

inline int recordFstat(int fd, struct stat* info) {
    currentLog()->calls.emplace_back("fstat");
    return ::fstat(fd, info);
}

inline ssize_t recordPread(int fd, void* buffer, size_t count, off_t offset) {
    CallLog& log = *currentLog();
    log.calls.emplace_back("pread");
    if (log.preadErrno != 0) {
        errno = log.preadErrno;
        return -1;
    }
    const ssize_t got = ::pread(fd, buffer, count, offset);
    if (got >= 0 && log.afterPread) log.afterPread(log.count("pread"));
    return got;
}

inline ssize_t recordPwrite(int fd, const void* buffer, size_t count, off_t offset) {
    CallLog& log = *currentLog();
    log.calls.emplace_back("pwrite");
    log.pwriteSizes.push_back(count);
    if (static_cast<int>(log.pwriteSizes.size()) == log.failPwriteNumber) {
        if (log.failedPwriteResult < 0) errno = log.pwriteErrno;
        return log.failedPwriteResult;
    }
    return ::pwrite(fd, buffer, count, offset);
}

inline int recordFsync(int fd) {
    CallLog& log = *currentLog();
    log.calls.emplace_back("fsync");
    if (log.fsyncErrno != 0) {
        errno = log.fsyncErrno;
        return -1;
    }
    return ::fsync(fd);
}

inline int recordClose(int fd) {
    CallLog& log = *currentLog();
    log.calls.emplace_back("close");
    log.closed.push_back(fd);
    const int result = ::close(fd);
    if (log.closeErrno != 0) {
        errno = log.closeErrno;
        return -1;
    }
    return result;
}

inline int recordFchmod(int fd, mode_t mode) {
    currentLog()->calls.emplace_back("fchmod");
    return ::fchmod(fd, mode);
}

inline int recordRename(const char* from, const char* to) {
    CallLog& log = *currentLog();
    log.calls.emplace_back("rename");
    if (log.renameErrno != 0) {
        errno = log.renameErrno;
        return -1;
    }
    return ::rename(from, to);
}

inline int recordUnlink(const char* path) {
    currentLog()->calls.emplace_back("unlink");
    return ::unlink(path);
}

}  // namespace detail

// Installs a CallLog for its lifetime; calls() routes the library's file calls through it.
class RecordingCalls {
public:
    RecordingCalls() { detail::currentLog() = &log; }
    ~RecordingCalls() { detail::currentLog() = nullptr; }
    RecordingCalls(const RecordingCalls&) = delete;
    RecordingCalls& operator=(const RecordingCalls&) = delete;

    const PosixCalls& calls() const {
        static const PosixCalls recording{
            detail::recordOpen,   detail::recordFstat,  detail::recordPread,
            detail::recordPwrite, detail::recordFsync,  detail::recordClose,
            detail::recordFchmod, detail::recordRename, detail::recordUnlink};
        return recording;
    }

    // Every descriptor handed out was closed exactly once.
    bool allClosedOnce() const {
        std::vector<int> opened = log.opened, closed = log.closed;
        std::sort(opened.begin(), opened.end());
        std::sort(closed.begin(), closed.end());
        return opened == closed;
    }

    CallLog log;
};

}  // namespace morvane::test
