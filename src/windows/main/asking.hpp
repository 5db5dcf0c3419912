// SPDX-License-Identifier: MIT
#pragma once
// How the main window asks a question about the open file: a look of the follow that comes while
// the question is open waits until the command that asked has run to its end.

#include <QTimer>
#include <utility>

#include "windows/main/main_window.hpp"

namespace morvane::ui {

template <class Ask>
auto MainWindow::asking(Ask ask) {
    ++questionsOpen_;
    struct Answered {
        MainWindow* window;
        ~Answered() {
            // Queued: the command that asked runs to its end first, with the file it asked about.
            if (--window->questionsOpen_ == 0 && std::exchange(window->lookWaiting_, false))
                QTimer::singleShot(0, window, &MainWindow::followFileChange);
        }
    } answered{this};
    return ask();
}

}  // namespace morvane::ui
