// SPDX-License-Identifier: MIT
#include "windows/main/change_announcements.hpp"

#include <QStringList>

#include "state/disk_changes.hpp"
#include "windows/main/file_changed_question.hpp"

namespace morvane::ui {

// Each control that changedFields returns for the two field sets becomes one "label text" item,
// its text read from `now`, the values just loaded.
QString reloadAnnouncement(const QString& fileName, const SavedFieldBytes& kept,
                           const SavedFieldBytes& now) {
    QStringList changes;
    for (const Control control : changedFields(kept, now)) {
        if (control == Control::Command1) continue;  // a reload leaves the switch as it was
        const std::size_t i = valueIndex(control);
        const std::string_view label = savedFieldLabel(i);
        changes << QString::fromUtf8(label.data(), qsizetype(label.size())) + " " +
                       QString::fromStdString(savedFieldText(i, now[i]));
    }
    // With 11 changed fields, the first 8 stay and a ninth item, "and 3 more", follows them.
    changes = listedAtMost(changes);
    const QString reloaded = fileName + " reloaded";
    // When nothing but the ending switch changed, the list is empty and only "<name> reloaded" is
    // said.
    return changes.isEmpty() ? reloaded : reloaded + ": " + changes.join(", ");
}

QString changedOnDiskAnnouncement(const QString& fileName) {
    return fileName + " changed on disk; your edits stay";
}

}  // namespace morvane::ui
