// SPDX-License-Identifier: MIT
#include "windows/info/walkthrough_window.hpp"

#include <QCloseEvent>
#include <QFile>
#include <QPlainTextEdit>

#include "windows/look/fonts.hpp"
#include "windows/user_dialogs.hpp"
#include "windows/widgets/window_placement.hpp"

namespace morvane::ui {
namespace {

using M = WalkthroughControls;

// One control a row, as the designer laid them out.
// clang-format off
constexpr ControlPlan<M> kControls[] = {
    {slot<&M::Text1>, "Text1", Kind::ReadOnlyText, nullptr, 0, 0, 5175, 2775, 0},
};
// clang-format on

}  // namespace

std::span<const ControlPlan<WalkthroughControls>> walkthroughWindowControls() { return kControls; }

QString walkthroughText() {
    QFile file(":/walkthrough.txt");
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(file.readAll());
}

WalkthroughWindow::WalkthroughWindow(UserDialogs& dialogs, QWidget* owner)
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
    setObjectName("Form4");
    setWindowTitle("Golden Leaves to Slime Key Walkthrough Snipplet");
    QWidget* client = addClientArea(this, kWalkthroughClientWidth, kWalkthroughClientHeight);
    controls_ = buildControls(client, walkthroughWindowControls());

    QPlainTextEdit* text = controls_.Text1;
    text->setFont(walkthroughFont());
    // The document keeps line feeds only; the stored text's CR LF pairs become line breaks.
    text->setPlainText(walkthroughText().replace("\r\n", "\n"));
    text->setAccessibleName(windowTitle());

    fixSizeAndCenter(this);
}

void WalkthroughWindow::reject() { close(); }

void WalkthroughWindow::closeEvent(QCloseEvent* event) {
    dialogs_.inform(this, "Giving Credit",
                    "This snippet was taken from the Tavrel FAQ by Odile Marchetti on the game FAQ "
                    "site www.questguides.example.net.");
    event->accept();  // hiding the accepted window ends its modal run
}

}  // namespace morvane::ui
