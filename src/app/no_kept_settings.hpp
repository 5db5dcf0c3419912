// SPDX-License-Identifier: MIT
#pragma once
// The editor keeps no settings between runs, not even the ones Qt keeps for it.

namespace morvane {

// Call once, before the first file dialog is made.
void keepNoSettings();

}  // namespace morvane
