#include "windows/info/about_window.hpp"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>

#include "windows/common/controls.hpp"
#include "windows/common/fonts.hpp"
#include "windows/common/window_placement.hpp"

namespace morvane::ui {
namespace {

using enum Kind;

constexpr ControlPlan kControls[] = {
    {"Picture1", Picture, nullptr, 120, 120, 495, 495, 0, nullptr},
    {"Label1", CenteredLabel, "Morvane", 720, 240, 3255, 495, -1, nullptr},
    {"Frame1", Frame, "Created by", 1080, 960, 2535, 1215, -1, nullptr},
    {"Label2", CenteredLabel, "Brenwick", 120, 360, 2295, 255, -1, "Frame1"},
    {"Label3", CenteredLabel, "(brenwick@example.net)", 120, 720, 2295, 255, -1, "Frame1"},
    {"Command1", Button, "OK", 2880, 2400, 975, 375, 5, nullptr},
    {"Label4", CenteredLabel, "Only Edits REW Save States!!", 120, 2400, 2535, 255, -1, nullptr},
};

}  // namespace

std::span<const ControlPlan> aboutWindowControls() { return kControls; }

AboutWindow::AboutWindow(QWidget* owner)
    : QDialog(owner, kCloseOnlyDialog) {
    setObjectName("Form3");
    setWindowTitle("About Morvane");
    setWindowIcon(QIcon(":/icon_about_32.png"));
    QWidget* client = addClientArea(this, kAboutClientWidth, kAboutClientHeight);
    controls_ = buildControls(client, kControls);

    auto* emblem = static_cast<QLabel*>(controls_.value("Picture1"));
    emblem->setPixmap(QPixmap(":/emblem.gif"));
    emblem->setAccessibleName("Morvane emblem");
    static_cast<QLabel*>(controls_.value("Label1"))->setFont(largeCaptionFont());
    connect(static_cast<CommandButton*>(controls_.value("Command1")), &QPushButton::clicked, this,
            &QWidget::close);

    fixSizeAndCenter(this);
    emblem->setFocus();
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // OK is not the cancel button, so Esc leaves the window open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace morvane::ui
