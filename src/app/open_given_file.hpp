// SPDX-License-Identifier: MIT
#pragma once
// `morvane FILE`: the file given on the command line, opened as File > Open opens it.

#include <QByteArray>
#include <cstdio>

namespace morvane::ui {

class MainWindow;
class UserDialogs;

// Loads the file at `path` (system bytes) into `window` before it is first shown, so that the
// first paint holds its values. A file that cannot be opened is said at once in one line on
// `err`, and in the "Open Failed" box, with the same text, once the event loop shows the window.
// True when it loaded.
bool openGivenFile(MainWindow& window, UserDialogs& dialogs, const QByteArray& path,
                   std::FILE* err);

}  // namespace morvane::ui
