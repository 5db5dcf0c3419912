// SPDX-License-Identifier: MIT
#pragma once
// The main editor window: the values of the state file, the options and the menus.

#include <QMainWindow>
#include <array>
#include <optional>

#include "document/state_document.hpp"
#include "state/field_map.hpp"
#include "state/posix_calls.hpp"
#include "state/state_file.hpp"
#include "windows/main/main_layout.hpp"
#include "windows/main/safety_questions.hpp"

class QAction;
class QMenu;

namespace morvane::ui {

class ItemEditorWindow;
class SlotsWindow;
class UserDialogs;
enum class FileChangedAnswer;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `io` is the byte file access that opening and saving use.
    explicit MainWindow(UserDialogs& dialogs, const PosixCalls& io = systemCalls());
    ~MainWindow() override;

    // The one item editor, made hidden on first use (its menu, or a look at its values) and kept
    // for the run.
    ItemEditorWindow* itemEditor();
    // The Slots window, made on first use and kept for the run.
    SlotsWindow* slotsWindow();
    // The open state file.
    const StateDocument& document() const { return document_; }
    // Whether the file changed on disk while the values shown here were edited.
    bool changedOnDisk() const { return document_.changedOnDisk(); }

    // Opens the state file at `path` (the system's bytes) as File > Open does once its dialog
    // has chosen it: shows its values and follows the file. After a failure it gives the reason
    // and has changed nothing: the file in use stays the one a later Save writes.
    std::optional<QString> loadStateFile(const QByteArray& path);
    // The same, saying "Open Failed" with the reason. True when it loaded.
    bool openStateFile(const QByteArray& path);
    // Puts a slot's 18 value texts into the boxes of both windows as edits, as File > Open would
    // show them but unsaved; the ticks and the ending switch stay. With edits in the view, asks
    // first. `fromName` names the slot in the question. True when the values were taken.
    bool takeValuesAsEdits(const ValueTexts& texts, const QString& fromName);
    // What the view holds that the file does not, since the last open, reload or save.
    UnsavedChanges unsavedChanges();

    // Menu commands and toggles, as the user triggers them.
    void mnuLoad_Click();
    void mnuSave_Click();
    void mnuRestore_Click();
    void mnuExit_Click();
    void mnuItem_Click();
    void mnuSlots_Click();
    void mnuAbout_Click();
    void chkHearts_Click();
    void chkRupees_Click();
    void chkLeaves_Click();
    void Command1_Click();

protected:
    // Closing the window ends the program, once edits are saved or set aside.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void Form_Load();
    // Puts texts read from the file into the value controls of both windows.
    void showTexts(const ValueTexts& texts);
    // Reads the open file again into the controls; says "Open Failed" when it cannot.
    void reloadView();
    // What a save writes: the texts, ticks and caption the controls show now.
    SaveInput currentSaveInput();
    ValueTexts currentTexts();
    // Writes `input` into the open file once every question is answered: "File Changed" while
    // the file holds something newer that the save would write over, "Backup Failed" when the
    // session's backup cannot be kept. The last look at the file comes after the last question
    // and must find what the user last saw, or the questions come again. True once written.
    bool writeSave(const SaveInput& input);
    // Whether a save may write over `now`: the user answered Save to a question that showed
    // just that, or (with no such answer) it holds nothing newer that the save would replace.
    bool mayWriteOver(const StateOnDisk& now, const SaveInput& input,
                      const std::optional<StateOnDisk>& answered) const;
    // Asks "File Changed" about `now`: true after Save, which `answered` then holds.
    bool askFileChanged(StateOnDisk now, const SaveInput& input,
                        std::optional<StateOnDisk>& answered);
    // The file was written by another program and looked at again: an unedited view shows the
    // new values, an edited one keeps its edits and says in the title that the file changed.
    void followFileChange();
    void showTitle();
    // File > Save: true once the file holds the values shown here.
    bool save();
    // Before the view's edits would be set aside: with edits, asks whether to save them first.
    // True when the command may go on. `beforeWhat` ends the question: "closing".
    bool maySetEditsAside(const QString& beforeWhat, const QString& discardText);
    // Opens a file dropped on either window, once edits are saved or set aside.
    void openDropped(const QByteArray& path);
    // Asks whether to save without a backup, since `error` says why none could be kept.
    bool saveWithoutBackup(const StateError& error);
    // Before Restore Backup would set the view's edits aside: asks whether to discard them.
    // Saving them first would cost the very backup that Restore writes back.
    bool mayDiscardEditsBeforeRestore();
    // Takes what the view shows as the reference for edits: after an open, reload or save.
    void takeViewAsSaved();
    void showModified();
    void enableRestore();
    // Runs `ask`, a question about the open file; a look of the follow that comes meanwhile
    // waits until it is answered, so the view never changes under the question.
    template <class Ask>
    auto asking(Ask ask);
    // The text of the box, in either window, that shows the value control `control`.
    QString valueText(Control control);
    void setValueText(Control control, const QString& text);
    QCheckBox* option(Control box) const { return controls_.options[optionIndex(box)]; }

    UserDialogs& dialogs_;
    MainControls controls_{};
    ItemEditorWindow* Form2 = nullptr;
    SlotsWindow* slots_ = nullptr;
    // The texts a load put into the item editor's boxes before it was made, by valueIndex().
    std::array<std::optional<QString>, kValueControlCount> itemTextsBeforeMade_;
    StateDocument document_;
    // Where the open dialog starts while no file is open: the folder it was last left in.
    QString dialogFolder_;
    bool flagShown_ = false;  // whether the title says "(changed on disk)"
    // The option ticks and the ending switch's caption as last saved or loaded: edits are told
    // from these.
    OptionTicks ticksAsSaved_{};
    QString captionAsSaved_;
    int questionsOpen_ = 0;
    bool lookWaiting_ = false;  // a look of the follow came while a question was open

    QMenu* mnuFile = nullptr;
    QAction* mnuLoad = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuRestore = nullptr;
    QAction* mnuSep = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuEditors = nullptr;
    QAction* mnuItem = nullptr;
    QAction* mnuSlots = nullptr;
    QAction* mnuAbout = nullptr;
};

}  // namespace morvane::ui
