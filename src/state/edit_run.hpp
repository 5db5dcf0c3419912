// SPDX-License-Identifier: MIT
#pragma once
// One run of a script's edits on a state file: one read, the bytes that change, the file opened
// for writing, a backup's copy, a second look right before writing, then the backup named and the
// writes in one call with one fsync. All or nothing: a file that cannot be written, that another
// program changed meanwhile, or whose backup fails, is left as it was, and so is its old backup.

#include <string>
#include <vector>

#include "state/posix_calls.hpp"
#include "state/script_edits.hpp"

namespace morvane {

enum class EditMode { Write, DryRun };

// Runs `edits` on the file at `path` (system bytes) and gives one line per field that changes,
// none when nothing would. A dry run reads and plans alone. Throws StateError, having written
// nothing, when the file cannot be read, its backup cannot be kept, or a named field changed on
// disk between the read and the writes; and when a write fails.
std::vector<std::string> RunEdits(const std::string& path, const ScriptEdits& edits, EditMode mode,
                                  const PosixCalls& io = systemCalls());

}  // namespace morvane
