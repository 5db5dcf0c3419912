// SPDX-License-Identifier: MIT
#pragma once
// What assistive tools are told of a number box and of a combo box's text field: each is a
// WholeTextLineEdit.

namespace morvane::ui {

// Makes assistive tools meet every WholeTextLineEdit through NumberBoxAccessible (in the .cpp):
// Qt's own interface of a line edit, but for the runs of text attributes and the selection. Qt
// gives a run of no characters at offset 0, and Orca 43, which splits the line at the caret by
// those runs, then reads the box's name and role on focus, and never its value. Here the whole
// text is one run. The whole text selected by Tab is no selection to them
// (WholeTextLineEdit::holdsEntrySelection). Installs once; later calls do nothing.
void installNumberBoxAccessible();

}  // namespace morvane::ui
