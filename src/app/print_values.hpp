// SPDX-License-Identifier: MIT
#pragma once
// `morvane --print [--json] FILE...`: the values of state files on standard output, for scripts.
// No window, no display and no Qt application.

#include <cstdio>
#include <vector>

#include "app/command_line.hpp"

namespace morvane {

// Prints the values of `files` to `out`, as lines or as JSON, and gives the exit status: 0, or
// 1 when a file cannot be read (said on `err`, and the others are still printed) or the values
// cannot be written. One file prints its values alone. Of several, as head prints them, each
// file's lines follow a line "==> FILE <==", a blank line between two; as JSON, one object has
// each file's name as given as a key and its object as the value (a name given twice is
// printed once, since a key is).
int printValues(const std::vector<GivenFile>& files, bool json, std::FILE* out, std::FILE* err);

}  // namespace morvane
