// SPDX-License-Identifier: MIT
#pragma once
// The texts of the questions that keep the user's work: before edits would be set aside, before
// a backup's values are written back, and when no backup could be kept.

#include <QString>
#include <QStringList>
#include <vector>

namespace morvane::ui {

// What differs in the view from the file as last loaded, reloaded or saved.
struct UnsavedChanges {
    QStringList values;   // the labels of the edited values, in the windows' order
    QStringList options;  // the captions of the option boxes ticked or unticked
    bool endingSwitch = false;
    bool any() const { return !values.isEmpty() || !options.isEmpty() || endingSwitch; }
};

// "Your changes to Sword Level and Max Hearts will be lost."
QString lostChangesLine(const UnsavedChanges& changes);

// "Save changes to "castle.st0" before closing?" and the line that says what would be lost.
// `beforeWhat` ends the first line: "closing", "opening "other.st0"".
QString saveChangesText(const QString& fileName, const QString& beforeWhat,
                        const UnsavedChanges& changes);

// The question before Restore Backup sets edits aside: it offers no Save, since saving them
// first would replace the very backup that Restore writes back.
QString discardBeforeRestoreText(const QString& fileName, const UnsavedChanges& changes);

// One field where the backup differs from the file now.
struct BackupDifference {
    QString label;
    QString inBackup;
    QString now;
};

// The question before Restore Backup writes: each field that differs, with both values.
QString restoreBackupText(const QString& fileName, const QString& backupName,
                          const std::vector<BackupDifference>& differences);

// The question when the backup before a save could not be kept; `reason` says why.
QString noBackupText(const QString& fileName, const QString& reason);

}  // namespace morvane::ui
