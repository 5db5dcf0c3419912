// SPDX-License-Identifier: MIT
#include "windows/main/safety_questions.hpp"

#include "windows/main/file_changed_question.hpp"

namespace morvane::ui {
namespace {

// At most this many edited values are named, and as many options; "N more values" and "N more
// options" stand for the rest.
constexpr qsizetype kNamedItems = 4;

// The first names of `names`, then "N more KIND(s)" for the rest.
QStringList namedAtMost(const QStringList& names, const QString& kind) {
    QStringList items = names.mid(0, kNamedItems);
    if (const qsizetype more = names.size() - kNamedItems; more > 0)
        items << QString("%1 more %2%3").arg(more).arg(kind, more == 1 ? "" : "s");
    return items;
}

// "a", "a and b", "a, b and c".
QString listed(const QStringList& items) {
    if (items.size() < 2) return items.value(0);
    return QStringList(items.mid(0, items.size() - 1)).join(", ") + " and " + items.last();
}

QString quoted(const QString& name) { return "\"" + name + "\""; }

}  // namespace

QString lostChangesLine(const UnsavedChanges& changes) {
    QStringList items = namedAtMost(changes.values, "value");
    if (changes.endingSwitch) items << "See Ending Sequence";
    items << namedAtMost(changes.options, "option");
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
