// SPDX-License-Identifier: MIT
#pragma once
// `morvane --print [--json] FILE`: the values of a state file on standard output, for scripts.
// No window, no display and no Qt application.

#include <cstdio>
#include <string>

namespace morvane {

// Prints the values of the file at `path` (system bytes) to `out`, as lines or as JSON, and
// gives the exit status: 0, or 1 after saying on `err` why the file cannot be read or the values
// cannot be written.
int printValues(const std::string& path, bool json, std::FILE* out, std::FILE* err);

}  // namespace morvane
