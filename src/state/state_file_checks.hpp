// SPDX-License-Identifier: MIT
#pragma once
// What a read and a write of a state file check of the file they opened, and how their
// messages name it.

#include <sys/stat.h>

#include <string>

#include "state/posix_calls.hpp"
#include "state/state_file.hpp"

namespace morvane {

// A path as a message quotes it: its control characters written out, so that it stays on its line.
std::string quotedPath(const std::string& path);

[[noreturn]] void failWithErrno(const std::string& what, const std::string& path, int error);

// A file that is gone or too short to hold every field: a load refuses it, while the check
// before a save counts it as changed.
class FieldsMissing : public StateError {
public:
    FieldsMissing(const std::string& what, StateOnDisk::Presence presence, long long size = 0)
        : StateError(what), presence(presence), size(size) {}
    StateOnDisk::Presence presence;
    long long size;
};

// The fstat of the file open at `fd`; throws unless it is a regular file that holds every
// field (FieldsMissing when it is too short).
struct stat checkedStateFile(const PosixCalls& io, int fd, const std::string& path);

// Reads the field span through `fd` in one read.
FieldSpan readFieldSpanAt(const PosixCalls& io, int fd, const std::string& path);

}  // namespace morvane
