#include "windows/common/user_dialogs.hpp"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QMessageBox>

namespace morvane::ui {

void QtUserDialogs::inform(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

bool QtUserDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::information(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::Yes) == QMessageBox::Yes;
}

void QtUserDialogs::reportFailure(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

std::optional<QString> QtUserDialogs::runOpenDialog(QFileDialog& dialog) {
    const int result = dialog.exec();
    // Enter can accept the dialog while the file name's completion list is still up; it would
    // then stay on screen and take the keyboard.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
        if (completer->popup()) completer->popup()->hide();
    if (result != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFiles().value(0);
}

}  // namespace morvane::ui
