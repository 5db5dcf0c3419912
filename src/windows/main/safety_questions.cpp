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

QString saveChangesText(const QString& fileName, const QString& beforeWhat,
                        const UnsavedChanges& changes) {
    QStringList items = changes.values.mid(0, kNamedValues);
    if (changes.values.size() > kNamedValues)
        items << QString("%1 more values").arg(changes.values.size() - kNamedValues);
    if (changes.endingSwitch) items << "See Ending Sequence";
    if (changes.options == 1) items << "1 option";
    if (changes.options > 1) items << QString("%1 options").arg(changes.options);
    return "Save changes to " + quoted(fileName) + " before " + beforeWhat + "?\n\n" +
           "Your changes to " + listed(items) + " will be lost.";
}

QString restoreBackupText(const QString& fileName, const QString& backupName,
                          const std::vector<BackupDifference>& differences) {
    QStringList lines{"Restore the values of " + quoted(fileName) + " from its backup " +
                      quoted(backupName) + "?"};
    for (std::size_t i = 0; i < differences.size() && i < kListedChanges; ++i) {
        const BackupDifference& difference = differences[i];
        lines << difference.label + ": " + difference.inBackup + " in the backup, " +
                     difference.now + " now";
    }
    if (differences.size() > kListedChanges)
        lines << QString("and %1 more").arg(differences.size() - kListedChanges);
    lines << QString()
          << "Restore writes the backup's values back into the file; everything else in it "
             "stays as it is now.";
    return lines.join('\n');
}

QString noBackupText(const QString& fileName, const QString& reason) {
    return "Morvane could not keep a backup of " + quoted(fileName) + ": " + reason +
           ". Save without a backup?";
}

}  // namespace morvane::ui
