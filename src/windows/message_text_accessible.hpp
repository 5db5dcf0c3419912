// SPDX-License-Identifier: MIT
#pragma once
// What assistive tools are told of a message box's text.

namespace morvane::ui {

// Makes the text of every message box a label for the box's default button, to assistive tools.
// The button carries the text as its description, which a screen reader says when the button
// takes the focus, also when it lost track of the new box's window (right after the Open dialog
// closed). A screen reader also says, with the box's window, each text in it that labels nothing;
// the text, which now labels the button, is then not said twice. Installs once; later calls do
// nothing.
void installMessageTextAccessible();

}  // namespace morvane::ui
