// SPDX-License-Identifier: MIT
#pragma once
// `morvane --set LABEL=VALUE --tick OPTION --apply VALUES.json [--dry-run] FILE`: edits from a
// script, with no window, no display and no Qt application.

#include <cstdio>

#include "app/command_line.hpp"

namespace morvane {

// Checks every value, then writes the bytes that change into the file of `line` and prints one
// line per field changed on `out`; errors go to `err`, one line each. Gives the exit status: 0
// when done or when nothing changes, 1 when a value does not fit or the file cannot be read or
// written or changed meanwhile, 2 when a label, option or key is not understood.
int runScriptedEdits(const CommandLine& line, std::FILE* out, std::FILE* err);

}  // namespace morvane
