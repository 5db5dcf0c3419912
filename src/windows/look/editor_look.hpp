// SPDX-License-Identifier: MIT
#pragma once

namespace morvane::ui {

// The application-wide font and style every window is laid out for. Call once, after the
// QApplication exists and before any window is made.
void applyEditorLook();

}  // namespace morvane::ui
