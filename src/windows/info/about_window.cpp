// SPDX-License-Identifier: MIT
#include "windows/info/about_window.hpp"

#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>

#include "windows/look/fonts.hpp"
#include "windows/widgets/controls.hpp"
#include "windows/widgets/window_placement.hpp"

namespace morvane::ui {
namespace {

using enum Kind;
using M = AboutControls;

// One control a row, as the designer laid them out.
// clang-format off
constexpr ControlPlan<M> kControls[] = {
    {slot<&M::Picture1>, "Picture1", Picture, nullptr, 120, 120, 495, 495, 0},
    {slot<&M::Label1>, "Label1", CenteredLabel, "Morvane", 720, 240, 3255, 495, -1},
    {slot<&M::Frame1>, "Frame1", Frame, "Created by", 1080, 960, 2535, 1215, -1},
    {slot<&M::Label2>, "Label2", CenteredLabel, "Brenwick", 120, 360, 2295, 255, -1, &M::Frame1},
    {slot<&M::Label3>, "Label3", CenteredLabel, "(brenwick@example.net)", 120, 720, 2295, 255, -1,
     &M::Frame1},
    {slot<&M::Command1>, "Command1", Button, "OK", 2880, 2400, 975, 375, 5},
    {slot<&M::Label4>, "Label4", CenteredLabel, "Only Edits REW Save States!!", 120, 2400, 2535, 255,
     -1},
};
// clang-format on

}  // namespace

std::span<const ControlPlan<AboutControls>> aboutWindowControls() { return kControls; }

AboutWindow::AboutWindow(QWidget* owner) : QDialog(owner, kCloseOnlyDialog) {
    setObjectName("Form3");
    setWindowTitle("About Morvane");
    setWindowIcon(QIcon(":/icon_about_32.png"));
    QWidget* client = addClientArea(this, kAboutClientWidth, kAboutClientHeight);
    controls_ = buildControls(client, aboutWindowControls());

    controls_.Picture1->setPixmap(QPixmap(":/emblem.gif"));
    controls_.Picture1->setAccessibleName("Morvane emblem");
    // The focus starts on the picture: with it a screen reader says the window's words at once,
    // which it would otherwise leave to be found by reading the window.
    controls_.Picture1->setAccessibleDescription(QStringList{
        controls_.Label1->text(),
        controls_.Frame1->title() + " " + controls_.Label2->text() + " " + controls_.Label3->text()}
                                                     .join(", "));
    controls_.Label1->setFont(largeCaptionFont());
    connect(controls_.Command1, &QPushButton::clicked, this, &QWidget::close);

    fixSizeAndCenter(this);
    controls_.Picture1->setFocus();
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
