// SPDX-License-Identifier: MIT
#include "windows/user_dialogs.hpp"

#include <QAbstractItemView>
#include <QCompleter>
#include <QMessageBox>
#include <QPushButton>

#include "windows/message_text_accessible.hpp"
#include "windows/open_dialog/open_state_dialog.hpp"

namespace morvane::ui {
namespace {

// Shows `box` modally, its text as plain text (it may quote a file name or a value, which are
// never markup), its default button carrying the box's text as its accessible description. A screen
// reader reads a new box's text when it presents the box's window, which it may skip when it has
// lost track of the active window (right after another dialog closed); it always reads the button
// that takes the focus, and with it this description. The text labels that button, so that it is
// not read out again with the box (message_text_accessible.hpp).
void runMessageBox(QMessageBox& box, QMessageBox::StandardButton defaultButton) {
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    box.defaultButton()->setAccessibleDescription(box.text());
    box.exec();
}

}  // namespace

QtUserDialogs::QtUserDialogs() { installMessageTextAccessible(); }

void QtUserDialogs::inform(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    runMessageBox(box, QMessageBox::Ok);
}

bool QtUserDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    runMessageBox(box, QMessageBox::Yes);
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

FileChangedAnswer QtUserDialogs::askFileChanged(QWidget* parent, const QString& title,
                                                const QString& text, bool canSave) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Cancel, parent);
    QPushButton* save = canSave ? box.addButton("&Save", QMessageBox::AcceptRole) : nullptr;
    QPushButton* reload = box.addButton("&Reload", QMessageBox::ResetRole);
    box.button(QMessageBox::Cancel)->setText("&Cancel");
    box.setEscapeButton(QMessageBox::Cancel);  // also what closing the box answers
    runMessageBox(box, QMessageBox::Cancel);
    if (save && box.clickedButton() == save) return FileChangedAnswer::Save;
    if (box.clickedButton() == reload) return FileChangedAnswer::Reload;
    return FileChangedAnswer::Cancel;
}

SaveChangesAnswer QtUserDialogs::askSaveChanges(QWidget* parent, const QString& title,
                                                const QString& text, const QString& discardText) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Save | QMessageBox::Cancel,
                    parent);
    box.button(QMessageBox::Save)->setText("&Save");
    box.button(QMessageBox::Cancel)->setText("&Cancel");
    QPushButton* discard = box.addButton(discardText, QMessageBox::DestructiveRole);
    box.setEscapeButton(QMessageBox::Cancel);
    runMessageBox(box, QMessageBox::Save);
    if (box.clickedButton() == box.button(QMessageBox::Save)) return SaveChangesAnswer::Save;
    if (box.clickedButton() == discard) return SaveChangesAnswer::Discard;
    return SaveChangesAnswer::Cancel;
}

bool QtUserDialogs::confirm(QWidget* parent, const QString& title, const QString& text,
                            const QString& confirmText) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Cancel, parent);
    QPushButton* goAhead = box.addButton(confirmText, QMessageBox::AcceptRole);
    box.button(QMessageBox::Cancel)->setText("&Cancel");
    box.setEscapeButton(QMessageBox::Cancel);
    runMessageBox(box, QMessageBox::Cancel);
    return box.clickedButton() == goAhead;
}

void QtUserDialogs::reportFailure(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    runMessageBox(box, QMessageBox::Ok);
}

std::optional<QByteArray> QtUserDialogs::runOpenDialog(OpenStateDialog& dialog) {
    const int result = dialog.exec();
    // In Qt's own dialog, Enter can accept the dialog while the file name's completion list is
    // still up; it would then stay on screen and take the keyboard.
    if (isQtFileDialog(dialog))
        for (QCompleter* completer : dialog.findChildren<QCompleter*>())
            if (completer->popup()) completer->popup()->hide();
    if (result != QDialog::Accepted) return std::nullopt;
    const QByteArray chosen = dialog.chosenPath();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

}  // namespace morvane::ui
