// SPDX-License-Identifier: MIT
#pragma once
// The copy of a state file kept beside it before the first write of a session, so that a save
// can be taken back: the file's own name with "~" after it, as text editors keep theirs.

#include <sys/stat.h>

#include <string>

#include "state/posix_calls.hpp"

namespace morvane {

// `path`'s bytes with "~" after them: "castle.st0" -> "castle.st0~".
std::string backupPathOf(const std::string& path);

// Whether `path` names a backup already; saving into one keeps no backup of it.
bool isBackupPath(const std::string& path);

// The hidden name in the file's folder that a backup's copy has only for the moment between
// being linked in and taking the backup's name (or for the whole copy, where the file system
// cannot make unnamed files). It is short, so every file whose backup's name fits the folder
// gets a backup, and the same for each file, so that one left behind by a kill is removed by the
// next backup of that file. Like no state file's name: a follow or a folder listing skips it.
std::string backupTemporaryPathOf(const std::string& path);

// A whole copy of a state file, made to become its backup: the file's bytes (holes stay holes),
// its owner and group where the system allows, and its permission bits without setuid, setgid
// and sticky, flushed to disk. It has no name until name() gives it the backup's, so a copy
// that is never named (a refused or failed write, a Cancel) leaves the old backup as it was and
// no file behind.
class BackupCopy {
public:
    // Copies the file at `path`, open for reading at `source`, whose fstat is `info`. Throws
    // BackupError, whose text is the reason, leaving nothing behind.
    BackupCopy(const std::string& path, int source, const struct stat& info,
               const PosixCalls& io = systemCalls());
    BackupCopy(const BackupCopy&) = delete;
    BackupCopy& operator=(const BackupCopy&) = delete;
    // A copy that was not named is discarded.
    ~BackupCopy();

    // Renames the copy over backupPathOf(path): a link of that name is replaced, never written
    // through. Throws BackupError, whose text is the reason, and leaves the old backup as it was.
    void name();

private:
    void discard();

    const PosixCalls& io_;
    std::string backup_;
    std::string temporary_;
    int fd_ = -1;
    bool linkedIn_ = false;  // the temporary name exists
};

}  // namespace morvane
