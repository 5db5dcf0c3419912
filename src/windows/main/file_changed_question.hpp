// SPDX-License-Identifier: MIT
#pragma once
// The text of "File Changed", the question before a save over a state file that another program
// (the emulator saving state) changed on disk since it was opened.

#include <QString>
#include <QStringList>
#include <vector>

#include "state/disk_changes.hpp"
#include "state/state_file.hpp"

namespace morvane::ui {

// At most this many changed fields are listed one a line; "and N more" stands for the rest.
inline constexpr std::size_t kListedChanges = 8;

// The first kListedChanges of `items`, then "and N more" for the rest.
QStringList listedAtMost(QStringList items);

// `fileName` is the file's name alone; `now` what the file holds now, and `changes` the fields
// that differ there from the last load.
QString fileChangedText(const QString& fileName, const StateOnDisk& now,
                        const std::vector<FieldChange>& changes);

}  // namespace morvane::ui
