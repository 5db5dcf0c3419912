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
// The answers to the question before edits would be set aside.
enum class SaveChangesAnswer { Save, Discard, Cancel };

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // Information icon, OK button.
    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;
    // Information icon, Yes and No buttons, Yes the default; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // Warning icon, Save (when `canSave`), Reload and Cancel buttons; Cancel is the default and
    // the answer of Esc and of closing the box.
    virtual FileChangedAnswer askFileChanged(QWidget* parent, const QString& title,
                                             const QString& text, bool canSave) = 0;
    // Warning icon, Save, a button that sets the edits aside (`discardText`) and Cancel; Save is
    // the default, Cancel the answer of Esc and of closing the box.
    virtual SaveChangesAnswer askSaveChanges(QWidget* parent, const QString& title,
                                             const QString& text, const QString& discardText) = 0;
    // Warning icon, a button that goes ahead (`confirmText`) and Cancel; Cancel is the default
    // and the answer of Esc and of closing the box. True to go ahead.
    virtual bool confirm(QWidget* parent, const QString& title, const QString& text,
                         const QString& confirmText) = 0;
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
    QtUserDialogs();  // before any box is made, each box's text labels its default button
    void inform(QWidget* parent, const QString& title, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    FileChangedAnswer askFileChanged(QWidget* parent, const QString& title, const QString& text,
                                     bool canSave) override;
    SaveChangesAnswer askSaveChanges(QWidget* parent, const QString& title, const QString& text,
                                     const QString& discardText) override;
    bool confirm(QWidget* parent, const QString& title, const QString& text,
                 const QString& confirmText) override;
    void reportFailure(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QByteArray> runOpenDialog(OpenStateDialog& dialog) override;
};

}  // namespace morvane::ui
