// SPDX-License-Identifier: MIT
#pragma once
// A folder's entries by the bytes of their names, which need not be UTF-8: Qt lists a folder
// through QString names and skips every name that is not UTF-8, and reads such a name with
// U+FFFD for each byte it cannot read, so two names can read the same.

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

namespace morvane::ui {

// The names of every entry of `folder` (its bytes; empty for the working folder) but "." and
// "..", in the folder's own order; none when it cannot be read. Names only: what each entry is
// costs a call more, which the caller makes for the few names it wants.
std::vector<QByteArray> entryNames(const QByteArray& folder);

// `folder` and `name` joined with one '/'.
QByteArray joinPath(const QByteArray& folder, const QByteArray& name);

// A chooser that names the chosen file only by a shown name cannot tell two files apart whose
// names read the same; opening either could open the other.
class AmbiguousName : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of the file a chooser names by the shown name `path`. A name that is valid UTF-8
// throughout is that file's own; one with U+FFFD is looked up among its folder's entries.
// Throws AmbiguousName when more than one entry reads as that name.
QByteArray systemPathOfShownName(const QString& path);

}  // namespace morvane::ui
