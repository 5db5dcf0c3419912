// SPDX-License-Identifier: MIT
#pragma once
// A file's path, as the system's bytes, split into its folder and its name.

#include <QByteArray>

namespace morvane {

// The folder `path` names its file in: "." for a bare name, "/" for a file at the root.
inline QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// The file's name in that folder.
inline QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

}  // namespace morvane
