// SPDX-License-Identifier: MIT
#pragma once
// One run of a script's edits on a state file: one read, the bytes that change, a backup, a
// second look right before writing, and the writes with one fsync. All or nothing: a file that
// another program changed meanwhile, or a backup that fails, leaves the file as it was.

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
