// SPDX-License-Identifier: MIT
#pragma once
// One write into a state file in place, in the order that keeps what it guards. The file is
// opened for writing before anything else, so a file that cannot be written costs nothing. A
// backup's copy is made without a name. The caller then looks at the fields once more through the
// same descriptor, after every question it asked. Only then is the copy named over the old
// backup and every byte that changes written in one system call, over the span from the first
// changed byte to the last, the bytes between as that look read them: one call happens whole or
// not at all, so a kill at any moment leaves the fields all as they were or all as asked.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "state/backup.hpp"
#include "state/open_file.hpp"
#include "state/posix_calls.hpp"
#include "state/state_file.hpp"

namespace morvane {

class StateWrite {
public:
    // Opens the state file at `path` for reading and writing. Throws StateError, having touched
    // nothing, when it cannot be opened for writing, is no regular file or is too short to hold
    // every field.
    explicit StateWrite(const std::string& path, const PosixCalls& io = systemCalls());
    StateWrite(const StateWrite&) = delete;
    StateWrite& operator=(const StateWrite&) = delete;
    // A backup's copy never named is discarded; the file is closed.
    ~StateWrite();

    // The field span as the file holds it now. Throws StateError.
    FieldSpan look() const;
    // Whether the path names another file now than the one open, or none: another program
    // renamed a new file over it, so a write here would go into a file no one reads again.
    bool replaced() const;

    // Makes the copy that commit() names as the file's backup, holding the file's lock until the
    // write ends, so that two writers never share the copy's hidden name. Throws BackupError,
    // whose text is the reason; the old backup stays as it was.
    void prepareBackup();

    // Names the prepared backup, if any, over the old one (BackupError when that fails, with
    // nothing written), then writes `writes` into `looked` and the bytes that then differ from
    // it in one pwrite, flushes and closes the file. Throws StateError.
    void commit(const FieldSpan& looked, const std::vector<ByteWrite>& writes);

private:
    std::string path_;
    const PosixCalls& io_;
    OpenFile file_;
    struct stat info_ {};
    std::optional<BackupCopy> backup_;
};

}  // namespace morvane
