// SPDX-License-Identifier: MIT
#include "state/posix_calls.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace morvane {
namespace {

// Wraps the variadic ::open in an ordinary three-argument function, so that its address fits the
// open slot of PosixCalls exactly.
int openFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int statPath(const char* path, struct stat* info) { return ::stat(path, info); }

// The initializers go in the member order of PosixCalls, from open to stat; two members of the
// same type swapped here would still compile.
const PosixCalls kSystemCalls{openFile, ::fstat,  ::pread,  ::pwrite, ::fsync, ::close, ::fchmod,
                              ::rename, ::unlink, ::fchown, ::linkat, ::flock, statPath};

}  // namespace

const PosixCalls& systemCalls() { return kSystemCalls; }

}  // namespace morvane
