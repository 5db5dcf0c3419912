// SPDX-License-Identifier: MIT
#pragma once
// A file's path, as the system's bytes, split into its folder and its name, or into the names on
// its way.

#include <QByteArray>
#include <QByteArrayList>

namespace morvane {

// The folder `path` names its file in: "." for a bare name, "/" for a file at the root.
inline QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// The file's name in that folder.
inline QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// The names on the way from the path's start ("/", or the working folder) to its end, in order.
inline QByteArrayList namesOnTheWay(const QByteArray& path) {
    QByteArrayList names = path.split('/');
    names.removeAll(QByteArray());  // "a//b" and a trailing slash name nothing more
    return names;
}

// The path of `name` in `folder`; a name in the working folder stays relative, as it was given.
inline QByteArray pathIn(const QByteArray& folder, const QByteArray& name) {
    if (folder == ".") return name;
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

}  // namespace morvane
