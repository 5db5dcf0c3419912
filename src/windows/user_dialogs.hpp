// SPDX-License-Identifier: MIT
#pragma once
// Message boxes and the open dialog, behind one interface so tests can answer them.

#include <QByteArray>
#include <QString>
#include <optional>

class QWidget;

namespace morvane::ui {

class OpenStateDialog;

// The answers to "File Changed", the question before a save over a file that changed on disk.
enum class FileChangedAnswer { Save, Reload, Cancel };

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // Information icon, OK button.
    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;
    // Information icon, Yes and No buttons, Yes the default; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // Warning icon, Save, Reload (when `canReload`) and Cancel buttons; Cancel is the default and
    // the answer of Esc and of closing the box.
    virtual FileChangedAnswer askFileChanged(QWidget* parent, const QString& title,
                                             const QString& text, bool canReload) = 0;
    // Critical icon, OK button: a command failed.
    virtual void reportFailure(QWidget* parent, const QString& title, const QString& text) = 0;
    // Shows the open dialog modally: the path of the file the user confirmed, as the system
    // names it, or nothing after Cancel. Throws AmbiguousName when the chooser names the file
    // only by a name that two files share.
    virtual std::optional<QByteArray> runOpenDialog(OpenStateDialog& dialog) = 0;
};

// The real thing: QMessageBox and QFileDialog.
class QtUserDialogs : public UserDialogs {
public:
    void inform(QWidget* parent, const QString& title, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    FileChangedAnswer askFileChanged(QWidget* parent, const QString& title, const QString& text,
                                     bool canReload) override;
    void reportFailure(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QByteArray> runOpenDialog(OpenStateDialog& dialog) override;
};

}  // namespace morvane::ui
