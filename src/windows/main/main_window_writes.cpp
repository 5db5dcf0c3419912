// SPDX-License-Identifier: MIT
// The main window's two commands that write into the open file: File > Save and File > Restore
// Backup. Each asks what it must, then looks at the file once more after the last question, and
// writes only if the file still holds what the user last saw.

#include <QString>

#include "state/field_differences.hpp"
#include "state/restore.hpp"
#include "state/state_error.hpp"
#include "windows/main/asking.hpp"
#include "windows/main/file_changed_question.hpp"
#include "windows/main/main_window.hpp"
#include "windows/main/safety_questions.hpp"
#include "windows/user_dialogs.hpp"

namespace morvane::ui {
namespace {

QString quoted(const QString& name) { return "\"" + name + "\""; }

QString labelText(std::string_view label) {
    return QString::fromUtf8(label.data(), qsizetype(label.size()));
}

std::vector<BackupDifference> shownDifferences(const FieldBytes& backup, const FieldBytes& now) {
    std::vector<BackupDifference> lines;
    for (const FieldDifference& difference : fieldDifferences(backup, now))
        lines.push_back({labelText(difference.label), QString::fromStdString(difference.first),
                         QString::fromStdString(difference.second)});
    return lines;
}

}  // namespace

bool MainWindow::mayWriteOver(const StateOnDisk& now, const SaveInput& input,
                              const std::optional<StateOnDisk>& answered) const {
    if (answered) return sameOnDisk(*answered, now);
    return now.presence == StateOnDisk::Presence::Present &&
           document_.conflicts(now, input).empty();  // nothing newer would be lost
}

bool MainWindow::askFileChanged(StateOnDisk now, const SaveInput& input,
                                std::optional<StateOnDisk>& answered) {
    const bool present = now.presence == StateOnDisk::Presence::Present;
    const QString text =
        fileChangedText(document_.fileName(), now, document_.conflicts(now, input));
    // A file gone or cut short is no state any more: Save never makes one out of nothing.
    switch (asking([&] { return dialogs_.askFileChanged(this, "File Changed", text, present); })) {
    case FileChangedAnswer::Cancel: return false;
    case FileChangedAnswer::Reload: reloadView(); return false;
    case FileChangedAnswer::Save: answered = std::move(now); return true;
    }
    return false;
}

bool MainWindow::saveWithoutBackup(const StateError& error) {
    const QString text = noBackupText(document_.fileName(), QString::fromUtf8(error.what()));
    return asking([&] { return dialogs_.confirm(this, "Backup Failed", text, "Save &Anyway"); });
}

bool MainWindow::writeSave(const SaveInput& input) {
    // The emulator rewrites this file whenever the player saves state: never write the values
    // shown here over newer ones the user has not seen, nor over what came while a question was
    // open. Only a write in the microseconds between the last look and the write goes unseen.
    std::optional<StateOnDisk> answered;  // what the file held when the user last answered Save
    bool backupWaived = false;
    for (;;) {
        StateOnDisk now = document_.readNow();
        if (!mayWriteOver(now, input, answered)) {
            if (!askFileChanged(std::move(now), input, answered)) return false;
            continue;
        }
        StateDocument::Write write(document_);  // a file that cannot be written stops here
        if (document_.backupDue() && !backupWaived) {
            try {
                write.prepareBackup();
            } catch (const BackupError& error) {
                if (!saveWithoutBackup(error)) return false;
                backupWaived = true;
                continue;  // the question was open a while: look again
            }
        }
        // It moved, or another file took its name: ask again about what it holds now.
        if (write.replaced() || !mayWriteOver(write.look(), input, answered)) continue;
        try {
            write.save(input);
            return true;
        } catch (const BackupError& error) {  // nothing was written
            if (!saveWithoutBackup(error)) return false;
            backupWaived = true;
        }
    }
}

bool MainWindow::save() {
    if (!document_.isOpen()) {
        asking([&] { dialogs_.inform(this, "Load First", "Load a State First"); });
        return false;
    }
    const SaveInput input = currentSaveInput();
    try {
        ConvertValues(input.texts);  // a value that does not fit fails before any question
        if (!writeSave(input)) return false;
    } catch (const StateError& error) {
        asking(
            [&] { dialogs_.reportFailure(this, "Save Failed", QString::fromUtf8(error.what())); });
        return false;
    }
    try {
        showTexts(document_.reload().texts);  // the new reference, as the file now holds it
    } catch (const StateError& error) {
        asking([&] {
            dialogs_.reportFailure(this, "Save Failed",
                                   "The file was saved, but reading it back failed: " +
                                       QString::fromUtf8(error.what()));
        });
        return false;
    }
    takeViewAsSaved();
    showTitle();
    asking([&] { dialogs_.inform(this, "File Saved", "File Saved Successfully!"); });
    return true;
}

void MainWindow::mnuSave_Click() { save(); }

bool MainWindow::mayDiscardEditsBeforeRestore() {
    const UnsavedChanges changes = unsavedChanges();
    if (!changes.any()) return true;
    const QString text = discardBeforeRestoreText(document_.fileName(), changes);
    return asking(
        [&] { return dialogs_.confirm(this, "Unsaved Changes", text, "&Discard and Restore"); });
}

void MainWindow::mnuRestore_Click() {
    if (!document_.hasBackup()) return enableRestore();
    if (!mayDiscardEditsBeforeRestore()) return;
    const QString backupName = document_.fileName() + "~";
    try {
        // As before a save: what the question showed is what is written, or it asks again.
        std::optional<std::pair<FieldBytes, FieldBytes>> answered;  // the backup's, the file's
        for (;;) {
            StateDocument::Write write(document_);  // a file that cannot be written stops here
            const FieldBytes backup = document_.backupFieldBytes();
            const FieldBytes now = write.lookAtFields();
            if (write.replaced()) continue;  // write into the file that now has the name
            if (answered && answered->first == backup && answered->second == now) {
                write.restore(backup);
                break;
            }
            const std::vector<BackupDifference> lines = shownDifferences(backup, now);
            if (lines.empty()) {
                asking([&] {
                    dialogs_.inform(this, "Restore Backup",
                                    quoted(backupName) + " holds the same values as " +
                                        quoted(document_.fileName()) +
                                        "; there is nothing to restore.");
                });
                return;
            }
            const QString text = restoreBackupText(document_.fileName(), backupName, lines);
            if (!asking([&] { return dialogs_.confirm(this, "Restore Backup", text, "&Restore"); }))
                return;
            answered.emplace(backup, now);
        }
    } catch (const StateError& error) {
        asking([&] {
            dialogs_.reportFailure(this, "Restore Failed", QString::fromUtf8(error.what()));
        });
        return;
    }
    reloadView();  // the view shows what the file holds now, followed afresh
}

}  // namespace morvane::ui
