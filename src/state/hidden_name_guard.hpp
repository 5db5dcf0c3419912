// SPDX-License-Identifier: MIT
#pragma once
// A hidden file that exists only while a backup is being named must not outlive the program:
// while it is armed, a signal that would end the program removes that file first and then ends
// it as it would have. Only signals left at their default action are taken; SIGKILL cannot be,
// and the next backup of the same file removes what it leaves.

#include <string>

namespace morvane::HiddenNameGuard {

// Removes `path` should an ending signal come before disarm().
void arm(const std::string& path);
void disarm();

}  // namespace morvane::HiddenNameGuard
