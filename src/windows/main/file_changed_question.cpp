// SPDX-License-Identifier: MIT
#include "windows/main/file_changed_question.hpp"

#include <QLocale>
#include <QStringList>

#include "state/message_text.hpp"

namespace morvane::ui {
namespace {

// A value as a line of the question shows it: a long one shortened, an empty one said so.
QString shown(const std::string& text) {
    // An empty value shows as "(empty)", so its line still reads "Label: (empty) on disk, 5 here"
    // rather than leaving a gap.
    return text.empty() ? QString("(empty)") : QString::fromStdString(shortenedForMessage(text));
}

}  // namespace

// Takes the list by value and cuts that copy: 10 items become 8 plus "and 2 more". Exactly 8 items
// come back unchanged, with no "and 0 more".
QStringList listedAtMost(QStringList items) {
    const auto listed = qsizetype(kListedChanges);
    if (items.size() <= listed) return items;
    const qsizetype more = items.size() - listed;
    items.resize(listed);
    return items << QString("and %1 more").arg(more);
}

QString fileChangedText(const QString& fileName, const StateOnDisk& now,
                        const std::vector<FieldChange>& changes) {
    const QString quoted = "\"" + fileName + "\"";
    // A missing or too short file returns its own text at once, and `changes` is not used. Only a
    // present file lists its fields.
    switch (now.presence) {
    case StateOnDisk::Presence::Missing:
        return quoted +
               " is no longer there, so Save has nothing to write into.\n"
               "Reload reads it again, should it be back.";
    case StateOnDisk::Presence::TooShort:
        // English locale grouping gives, e.g., 1234 as "1,234", whatever the user's locale is.
        return quoted + " is now " + QLocale(QLocale::English).toString(now.size) +
               " bytes, too short to hold the values, so Save does not write into it.\n"
               "Reload reads it again.";
    case StateOnDisk::Presence::Present: break;
    }
    QStringList listed;
    for (const FieldChange& change : changes)
        listed << QString::fromUtf8(change.label.data(), qsizetype(change.label.size())) + ": " +
                      shown(change.onDisk) + " on disk, " + shown(change.here) + " here";
    QStringList lines{quoted + " has changed on disk since it was opened:"};
    // The empty string becomes a blank line once joined, setting the closing sentence apart from
    // the list.
    lines << listedAtMost(listed) << QString()
          << "Save writes the values shown here over it; Reload shows the file's values instead.";
    return lines.join('\n');
}

}  // namespace morvane::ui
