// SPDX-License-Identifier: MIT
#pragma once
// The one fake of the byte file calls, for the state library tests and the window tests alike:
// a PosixCalls seam that passes every call on to the system, records it, and can make one fail.
// Tests run as root, which file permissions would not stop, so failures are injected here.

#include <fcntl.h>
#include <sys/file.h>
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

// The exit status of a child process that CallLog::killAtCallNumber ended.
inline constexpr int kKilledExit = 86;

// What the recording seam saw, and which call it is told to fail.
struct CallLog {
    // "open", "fstat", "pread", "pwrite", "fsync", "close", "fchmod", "rename", "unlink",
    // "fchown", "linkat", "flock", "stat"
    std::vector<std::string> calls;
    std::vector<int> opened;  // descriptors handed out
    std::vector<int> closed;  // descriptors passed to close
    std::vector<std::size_t> pwriteSizes;
    std::vector<off_t> pwriteOffsets;

    int openErrno = 0;          // open fails with this, when not 0
    int writeOpenErrno = 0;     // opens of an existing file for writing fail with this, when not 0
    int readOnlyOpenErrno = 0;  // read-only opens fail with this, when not 0
    bool readOnlyOpenFailsAfterAWrite = false;  // ... only once a pwrite has gone through
    int preadErrno = 0;                         // pread fails with this, when not 0
    int failPwriteNumber = 0;                   // this pwrite (counted from 1) fails; 0: none
    ssize_t failedPwriteResult = -1;
    int pwriteErrno = ENOSPC;
    int fsyncErrno = 0;    // fsync fails with this, when not 0
    int closeErrno = 0;    // close closes, then reports this, when not 0
    int newFileErrno = 0;  // opens that make a new file (O_EXCL) fail with this, when not 0
    int renameErrno = 0;   // rename fails with this, when not 0
    int tmpfileErrno = 0;  // O_TMPFILE opens fail with this, when not 0
    int linkatErrno = 0;   // linkat fails with this, when not 0
    int fchownErrno = 0;   // fchown fails with this, when not 0
    // This call, counted from 1 over every call, fails with EIO without happening; 0: none.
    std::size_t failCallNumber = 0;
    // At this call, counted from 1, the process ends at once as SIGKILL would end it, before
    // the call happens: no destructor runs, nothing is cleaned up. For a child process.
    std::size_t killAtCallNumber = 0;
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

// Records `call`; false when the log says that this call fails (errno is then EIO) or ends the
// process.
inline bool enter(const char* call) {
    CallLog& log = *currentLog();
    log.calls.emplace_back(call);
    if (log.calls.size() == log.killAtCallNumber) ::_exit(kKilledExit);
    if (log.calls.size() == log.failCallNumber) {
        errno = EIO;
        return false;
    }
    return true;
}

inline int recordOpen(const char* path, int flags, mode_t mode) {
    CallLog& log = *currentLog();
    if (!enter("open")) return -1;
    if ((flags & O_TMPFILE) == O_TMPFILE && log.tmpfileErrno != 0) {
        errno = log.tmpfileErrno;
        return -1;
    }
    const bool readOnly = (flags & O_ACCMODE) == O_RDONLY;
    const bool refuseRead = readOnly && log.readOnlyOpenErrno != 0 &&
                            (!log.readOnlyOpenFailsAfterAWrite || !log.pwriteSizes.empty());
    const bool makesFile = (flags & O_EXCL) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    const bool refuseNew = makesFile && log.newFileErrno != 0;
    const bool refuseWrite = !readOnly && !makesFile && log.writeOpenErrno != 0;
    if (log.openErrno != 0 || refuseRead || refuseNew || refuseWrite) {
        errno = log.openErrno != 0 ? log.openErrno
                : refuseNew        ? log.newFileErrno
                : refuseWrite      ? log.writeOpenErrno
                                   : log.readOnlyOpenErrno;
        return -1;
    }
    const int fd = ::open(path, flags, mode);
    if (fd >= 0) log.opened.push_back(fd);
    return fd;
}

inline int recordFstat(int fd, struct stat* info) {
    if (!enter("fstat")) return -1;
    return ::fstat(fd, info);
}

inline ssize_t recordPread(int fd, void* buffer, size_t count, off_t offset) {
    CallLog& log = *currentLog();
    if (!enter("pread")) return -1;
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
    if (!enter("pwrite")) return -1;
    log.pwriteSizes.push_back(count);
    log.pwriteOffsets.push_back(offset);
    if (static_cast<int>(log.pwriteSizes.size()) == log.failPwriteNumber) {
        if (log.failedPwriteResult < 0) errno = log.pwriteErrno;
        return log.failedPwriteResult;
    }
    return ::pwrite(fd, buffer, count, offset);
}

inline int recordFsync(int fd) {
    CallLog& log = *currentLog();
    if (!enter("fsync")) return -1;
    if (log.fsyncErrno != 0) {
        errno = log.fsyncErrno;
        return -1;
    }
    return ::fsync(fd);
}

inline int recordClose(int fd) {
    CallLog& log = *currentLog();
    const bool fails = !enter("close");  // a failed close still closes, as Linux's does
    log.closed.push_back(fd);
    const int result = ::close(fd);
    if (log.closeErrno != 0 || fails) {
        errno = fails ? EIO : log.closeErrno;
        return -1;
    }
    return result;
}

inline int recordFchmod(int fd, mode_t mode) {
    if (!enter("fchmod")) return -1;
    return ::fchmod(fd, mode);
}

inline int recordRename(const char* from, const char* to) {
    CallLog& log = *currentLog();
    if (!enter("rename")) return -1;
    if (log.renameErrno != 0) {
        errno = log.renameErrno;
        return -1;
    }
    return ::rename(from, to);
}

inline int recordUnlink(const char* path) {
    if (!enter("unlink")) return -1;
    return ::unlink(path);
}

inline int recordFchown(int fd, uid_t owner, gid_t group) {
    CallLog& log = *currentLog();
    if (!enter("fchown")) return -1;
    if (log.fchownErrno != 0) {
        errno = log.fchownErrno;
        return -1;
    }
    return ::fchown(fd, owner, group);
}

inline int recordLinkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    CallLog& log = *currentLog();
    if (!enter("linkat")) return -1;
    if (log.linkatErrno != 0) {
        errno = log.linkatErrno;
        return -1;
    }
    return ::linkat(fromFolder, from, toFolder, to, flags);
}

inline int recordFlock(int fd, int operation) {
    if (!enter("flock")) return -1;
    return ::flock(fd, operation);
}

inline int recordStat(const char* path, struct stat* info) {
    if (!enter("stat")) return -1;
    return ::stat(path, info);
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
            detail::recordOpen,   detail::recordFstat,  detail::recordPread,  detail::recordPwrite,
            detail::recordFsync,  detail::recordClose,  detail::recordFchmod, detail::recordRename,
            detail::recordUnlink, detail::recordFchown, detail::recordLinkat, detail::recordFlock,
            detail::recordStat};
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
