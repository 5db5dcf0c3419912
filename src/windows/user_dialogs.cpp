// SPDX-License-Identifier: MIT
#include "windows/user_dialogs.hpp"

#include <QAbstractItemView>
#include <QCompleter>
#include <QMessageBox>
#include <QPushButton>

#include "windows/open_dialog/open_state_dialog.hpp"

namespace morvane::ui {

void QtUserDialogs::inform(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

bool QtUserDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::information(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::Yes) == QMessageBox::Yes;
}

FileChangedAnswer QtUserDialogs::askFileChanged(QWidget* parent, const QString& title,
                                                const QString& text, bool canReload) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Save | QMessageBox::Cancel,
                    parent);
    box.button(QMessageBox::Save)->setText("&Save");
    box.button(QMessageBox::Cancel)->setText("&Cancel");
    QPushButton* reload = canReload ? box.addButton("&Reload", QMessageBox::ResetRole) : nullptr;
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);  // also what closing the box answers
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Save)) return FileChangedAnswer::Save;
    if (reload && box.clickedButton() == reload) return FileChangedAnswer::Reload;
    return FileChangedAnswer::Cancel;
}

void QtUserDialogs::reportFailure(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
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
