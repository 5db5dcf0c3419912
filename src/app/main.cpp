// SPDX-License-Identifier: MIT
// Morvane: edits the REW save states for Tavrel.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/command_line.hpp"
#include "app/no_kept_settings.hpp"
#include "app/open_given_file.hpp"
#include "app/print_values.hpp"
#include "app/quit_on_terminate.hpp"
#include "app/scripted_edits.hpp"
#include "app/standard_descriptors.hpp"
#include "app/standard_output.hpp"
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

int main(int argc, char* argv[]) {
    // First of all: a closed 0, 1 or 2 would be taken by the X connection or a file.
    morvane::openClosedStandardDescriptors();
    // The command line is read before the display is looked for: help, the version, a refusal,
    // --print and a script's edits need none.
    QByteArrayList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QByteArray(argv[i]));
    const morvane::CommandLine line = morvane::parseCommandLine(arguments);
    switch (line.action) {
    case morvane::CommandLine::Action::Help:
        return morvane::writeOutput(morvane::helpText().toStdString(), stdout, stderr);
    case morvane::CommandLine::Action::Version:
        return morvane::writeOutput("morvane " MORVANE_VERSION "\n", stdout, stderr);
    case morvane::CommandLine::Action::Refuse:
        std::fputs(morvane::refusalLine(line).toUtf8().constData(), stderr);
        return 2;
    case morvane::CommandLine::Action::Print:
        return morvane::printValues(line.files, line.json, stdout, stderr);
    case morvane::CommandLine::Action::Edit: return morvane::runScriptedEdits(line, stdout, stderr);
    case morvane::CommandLine::Action::Run: break;
    }

    if (!hasDisplay()) {
        std::fputs("morvane: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                   stderr);
        return EXIT_FAILURE;
    }
    morvane::keepNoSettings();
    // Qt's own options (-style, -reverse, ...) were refused above; none reach Qt.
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
    if (line.file) morvane::ui::openGivenFile(window, dialogs, *line.file, stderr);
    window.show();
    return QApplication::exec();
}
