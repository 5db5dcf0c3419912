// Morvane: edits the REW save states for Tavrel.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "windows/common/editor_look.hpp"
#include "windows/common/user_dialogs.hpp"
#include "windows/main/main_window.hpp"

namespace {

// Qt aborts with a long report when it finds no display; say it in one line instead.
bool hasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!hasDisplay()) {
        std::fputs("morvane: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Morvane");
    QApplication::setApplicationVersion("1.00");
    QApplication::setOrganizationName("(None)");
    morvane::ui::applyEditorLook();

    morvane::ui::QtUserDialogs dialogs;
    morvane::ui::MainWindow window(dialogs);
    window.show();
    return QApplication::exec();
}
