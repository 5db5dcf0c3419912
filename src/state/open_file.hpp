// SPDX-License-Identifier: MIT
#pragma once
// A descriptor opened through PosixCalls, closed on every way out.

#include "state/posix_calls.hpp"

namespace morvane {

// Closes the descriptor on every path out; close() reports its own failure on success paths.
class OpenFile {
public:
    OpenFile(const PosixCalls& io, int fd) : io_(io), fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) io_.close(fd_);
    }
    int fd() const { return fd_; }
    int close() {
        const int result = io_.close(fd_);
        fd_ = -1;
        return result;
    }

private:
    const PosixCalls& io_;
    int fd_;
};

}  // namespace morvane
