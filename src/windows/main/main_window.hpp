// SPDX-License-Identifier: MIT
#pragma once
// The main editor window: the values of the state file, the options and the menus.

#include <QMainWindow>
#include <memory>
#include <optional>

#include "document/file_follower.hpp"
#include "state/field_map.hpp"
#include "state/posix_calls.hpp"
#include "state/saved_fields.hpp"
#include "state/state_file.hpp"
#include "windows/main/main_layout.hpp"
#include "windows/open_dialog/plain_icon_provider.hpp"

class QAction;
class QFileDialog;
class QMenu;

namespace morvane::ui {

class ItemEditorWindow;
class UserDialogs;
enum class FileChangedAnswer;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `io` is the byte file access that opening and saving use.
    explicit MainWindow(UserDialogs& dialogs, const PosixCalls& io = systemCalls());
    ~MainWindow() override;

    // The one item editor, made hidden on first use (a load or the menu) and kept for the run.
    ItemEditorWindow* itemEditor();
    // The open dialog, created on first use and kept for the whole run.
    QFileDialog& openDialog();
    const QString& statePath() const { return StatePath; }
    // Whether the file changed on disk while the values shown here were edited.
    bool changedOnDisk() const { return changedOnDisk_; }

    // Opens the state file at `path` (the system's bytes) as File > Open does once its dialog
    // has chosen it: shows its values and follows the file. After a failure it gives the reason
    // and has changed nothing: the file in use stays the one a later Save writes.
    std::optional<QString> loadStateFile(const QByteArray& path);
    // The same, saying "Open Failed" with the reason. True when it loaded.
    bool openStateFile(const QByteArray& path);

    // Menu commands and toggles, as the user triggers them.
    void mnuLoad_Click();
    void mnuSave_Click();
    void mnuExit_Click();
    void mnuItem_Click();
    void mnuAbout_Click();
    void chkHearts_Click();
    void chkRupees_Click();
    void chkLeaves_Click();
    void Command1_Click();

protected:
    void closeEvent(QCloseEvent* event) override;  // closing the window ends the program

private:
    void buildMenus();
    void Form_Load();
    // Fills the value controls of both windows from the state file, which is then the one in
    // use, followed and named in the title. After a failure it gives the reason and has changed
    // nothing.
    std::optional<QString> loadIntoControls(const QString& path);
    void showLoaded(const LoadedState& loaded);
    // What a save writes: the texts, ticks and caption the controls show now.
    SaveInput currentSaveInput();
    ValueTexts currentTexts();
    // Whether the file holds, in every field a save writes, the bytes of the last load.
    bool asLoaded(const StateOnDisk& now) const;
    // Asks before a save over a file that changed on disk; Save goes on with the save.
    FileChangedAnswer askAboutChange(const StateOnDisk& now, const SaveInput& input);
    // The emulator wrote the file: an unedited view shows the new values, an edited one keeps
    // its edits and says in the title that the file changed.
    void followFileChange();
    void setChangedOnDisk(bool changed);
    // The text of the box, in either window, that shows the value control `control`.
    QString valueText(Control control);
    void setValueText(Control control, const QString& text);
    QCheckBox* option(Control box) const { return controls_.options[optionIndex(box)]; }

    UserDialogs& dialogs_;
    const PosixCalls& io_;
    MainControls controls_{};
    ItemEditorWindow* Form2 = nullptr;
    PlainIconProvider plainIcons_;
    std::unique_ptr<QFileDialog> cd;
    QString cdFileName;  // the dialog's file name: the last file confirmed and read
    QString StatePath;
    // As the last successful load read them and put them into the controls.
    SavedFieldBytes fieldsAtLoad_{};
    ValueTexts textsAtLoad_;
    FileFollower follower_;
    bool changedOnDisk_ = false;

    QMenu* mnuFile = nullptr;
    QAction* mnuLoad = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuSep = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuEditors = nullptr;
    QAction* mnuItem = nullptr;
    QAction* mnuAbout = nullptr;
};

}  // namespace morvane::ui
