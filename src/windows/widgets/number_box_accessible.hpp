// SPDX-License-Identifier: MIT
#pragma once
// What assistive tools are told of a one-character number box (OneCharLineEdit).

namespace morvane::ui {

// Makes assistive tools meet every OneCharLineEdit through NumberBoxAccessible (in the .cpp):
// Qt's own interface of a line edit, but for the runs of text attributes. Qt gives a run of
// no characters at offset 0, and Orca 43, which splits the line at the caret by those runs,
// then reads the box's name and role on focus, and never its value. Here the whole text is
// one run. Installs once; later calls do nothing.
void installNumberBoxAccessible();

}  // namespace morvane::ui
