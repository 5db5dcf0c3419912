// SPDX-License-Identifier: MIT
#include "state/posix_calls.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace morvane {
namespace {

int openFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

const PosixCalls kSystemCalls{openFile, ::fstat, ::pread, ::pwrite, ::fsync, ::close};

}  // namespace

const PosixCalls& systemCalls() { return kSystemCalls; }

}  // namespace morvane
