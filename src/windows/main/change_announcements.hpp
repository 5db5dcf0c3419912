// SPDX-License-Identifier: MIT
#pragma once
// What a screen reader is told (announce) when the main window changes by itself, as the file it
// follows changes on disk.

#include <QString>

#include "state/saved_fields.hpp"

namespace morvane::ui {

// After a reload while nothing was edited: the file's name and each value field that changed,
// with its new text as the windows show it, e.g. "castle.st0 reloaded: Sword Level 7, Shield
// Level 2"; kListedChanges of them at most, then "and N more". `kept` holds the saved fields of
// the last load, `now` those just loaded. The ending switch is left out: a reload leaves it as
// the user set it.
QString reloadAnnouncement(const QString& fileName, const SavedFieldBytes& kept,
                           const SavedFieldBytes& now);

// When the title gets "(changed on disk)": the file changed while the user had edited a value.
QString changedOnDiskAnnouncement(const QString& fileName);

}  // namespace morvane::ui
