// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace morvane::ui {

// The bytes the system knows a path by. Qt reads file names as UTF-8 and puts U+FFFD in place
// of bytes that are not; for such a path the real name is found again among the entries of
// its folder (when exactly one entry reads the same), so these files open and save too.
QByteArray systemPath(const QString& path);

}  // namespace morvane::ui
