// SPDX-License-Identifier: MIT
#include "app/open_given_file.hpp"

#include <QTimer>

#include "windows/main/main_window.hpp"
#include "windows/user_dialogs.hpp"

namespace morvane::ui {

bool openGivenFile(MainWindow& window, UserDialogs& dialogs, const QByteArray& path,
                   std::FILE* err) {
    const auto error = window.loadStateFile(path);
    if (!error) return true;
    std::fprintf(err, "morvane: %s\n", error->toUtf8().constData());
    std::fflush(err);
    // Queued, so the box stands over the main window rather than alone before it.
    QTimer::singleShot(0, &window, [&window, &dialogs, text = *error] {
        dialogs.reportFailure(&window, "Open Failed", text);
    });
    return false;
}

}  // namespace morvane::ui
