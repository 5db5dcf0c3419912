// SPDX-License-Identifier: MIT
#pragma once
// What --help, --version and --print write for the user or a script: all of it, or an exit
// status that says it was not.

#include <cstdio>
#include <string_view>

namespace morvane {

// Writes `text` to `out` and flushes it. When that fails (a full disk, a closed pipe), says so
// in one line on `err`. The exit status: 0, or 1 after a failure.
int writeOutput(std::string_view text, std::FILE* out, std::FILE* err);

}  // namespace morvane
