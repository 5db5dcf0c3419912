// SPDX-License-Identifier: MIT
#pragma once
// The copy of a state file kept beside it before the first write of a session, so that a save
// can be taken back: the file's own name with "~" after it, as text editors keep theirs.

#include <string>

#include "state/posix_calls.hpp"

namespace morvane {

// `path`'s bytes with "~" after them: "castle.st0" -> "castle.st0~".
std::string backupPathOf(const std::string& path);

// Whether `path` names a backup already; saving into one keeps no backup of it.
bool isBackupPath(const std::string& path);

// Copies the whole file at `path`, byte for byte, to backupPathOf(path): into a new file in the
// same folder, made exclusively and never through a link, with the original's permission bits,
// flushed to disk and then renamed over whatever had the backup's name. A link of that name is
// replaced, never written through. Throws StateError, whose text is the reason, and leaves the
// old backup as it was, when any step fails.
void KeepBackup(const std::string& path, const PosixCalls& io = systemCalls());

}  // namespace morvane
