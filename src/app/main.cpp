// SPDX-License-Identifier: MIT
// Morvane: edits the REW save states for Tavrel.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/no_kept_settings.hpp"
#include "app/quit_on_terminate.hpp"
#include "windows/look/caret_blink_timeout.hpp"
#include "windows/look/editor_look.hpp"
#include "windows/main/main_window.hpp"
#include "windows/user_dialogs.hpp"

namespace {

// Qt aborts with a long report when it finds no display; say it in one line instead.
bool hasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform &&
        (std::strcmp(platform, "offscreen") == 0 || std::strcmp(platform, "minimal") == 0))
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int, char* argv[]) {
    if (!hasDisplay()) {
        std::fputs("morvane: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                   stderr);
        return EXIT_FAILURE;
    }
    morvane::keepNoSettings();
    // The program takes no arguments, so none reach Qt either (-style, -reverse, ...).
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName("Morvane");
    QApplication::setApplicationVersion(MORVANE_VERSION);
    QApplication::setOrganizationName("(None)");
    morvane::ui::applyEditorLook();
    const morvane::ui::CaretBlinkTimeout caretBlink;
    morvane::quitOnTerminate(app);

    morvane::ui::QtUserDialogs dialogs;
    morvane::ui::MainWindow window(dialogs);
    window.show();
    return QApplication::exec();
}
