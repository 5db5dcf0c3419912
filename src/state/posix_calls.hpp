// SPDX-License-Identifier: MIT
#pragma once
// The byte file calls the state library makes, gathered so tests can inject failures.

#include <sys/stat.h>
#include <sys/types.h>

namespace morvane {

struct PosixCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    int (*fstat)(int fd, struct stat* info);
    ssize_t (*pread)(int fd, void* buffer, size_t count, off_t offset);
    ssize_t (*pwrite)(int fd, const void* buffer, size_t count, off_t offset);
    int (*fsync)(int fd);
    int (*close)(int fd);
    // For the backup: its copy gets the original's owner and permission bits, then a name
    // (an unnamed copy is linked in), then the backup's name.
    int (*fchmod)(int fd, mode_t mode);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
    // One writer at a time keeps a file's backup; and whether a path still names the file open.
    int (*flock)(int fd, int operation);
    int (*stat)(const char* path, struct stat* info);
};

// The operating system's own calls.
const PosixCalls& systemCalls();

}  // namespace morvane
