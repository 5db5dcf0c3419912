// SPDX-License-Identifier: MIT
#include "windows/main/safety_questions.hpp"

#include "windows/main/file_changed_question.hpp"

namespace morvane::ui {
namespace {

// At most this many edited values are named; "N more values" stands for the rest.
constexpr qsizetype kNamedValues = 4;

// "a", "a and b", "a, b and c".
QString listed(const QStringList& items) {
    if (items.size() < 2) return items.value(0);
    return QStringList(items.mid(0, items.size() - 1)).join(", ") + " and " + items.last();
}

QString quoted(const QString& name) { return "\"" + name + "\""; }

}  // namespace

QString lostChangesLine(const UnsavedChanges& changes) {
    QStringList items = changes.values.mid(0, kNamedValues);
    if (const qsizetype more = changes.values.size() - kNamedValues; more > 0)
        items << QString("%1 more value%2").arg(more).arg(more == 1 ? "" : "s");
    if (changes.endingSwitch) items << "See Ending Sequence";
    if (changes.options == 1) items << "1 option";
    if (changes.options > 1) items << QString("%1 options").arg(changes.options);
    return "Your changes to " + listed(items) + " will be lost.";
}

QString saveChangesText(const QString& fileName, const QString& beforeWhat,
                        const UnsavedChanges& changes) {
    return "Save changes to " + quoted(fileName) + " before " + beforeWhat + "?\n\n" +
           lostChangesLine(changes);
}

QString discardBeforeRestoreText(const QString& fileName, const UnsavedChanges& changes) {
    return "Discard your changes to " + quoted(fileName) + " and restore its backup?\n\n" +
           lostChangesLine(changes);
}

QString restoreBackupText(const QString& fileName, const QString& backupName,
                          const std::vector<BackupDifference>& differences) {
    QStringList listed;
    for (const BackupDifference& difference : differences)
        listed << difference.label + ": " + difference.inBackup + " in the backup, " +
                      difference.now + " now";
    QStringList lines{"Restore the values of " + quoted(fileName) + " from its backup " +
                      quoted(backupName) + "?"};
    lines << listedAtMost(listed) << QString()
          << "Restore writes the backup's values back into the file; everything else in it "
             "stays as it is now.";
    return lines.join('\n');
}

QString noBackupText(const QString& fileName, const QString& reason) {
    return "Morvane could not keep a backup of " + quoted(fileName) + ": " + reason +
           ". Save without a backup?";
}

}  // namespace morvane::ui
