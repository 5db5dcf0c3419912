// SPDX-License-Identifier: MIT
#include "windows/open_dialog/system_path.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>

namespace morvane::ui {
namespace {

// lstat does not follow a link, so a link whose target is gone still counts as an existing name.
bool exists(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

// The one entry of `folder` whose name Qt reads as `name`, or nothing.
QByteArray entryReadAs(const QByteArray& folder, const QString& name) {
    // An empty folder is read as the current directory.
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir) return {};
    QByteArray found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (QFile::decodeName(entry->d_name) == name) {
            found = entry->d_name;
            ++matches;
        }
    }
    ::closedir(dir);
    // No match or two or more give empty, so the caller keeps Qt's own encoding rather than pick
    // one of several entries.
    return matches == 1 ? found : QByteArray();
}

}  // namespace

QByteArray systemPath(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    // A name with no U+FFFD, or one whose encoded form already names an entry, needs no search.
    if (!path.contains(QChar::ReplacementCharacter) || exists(encoded)) return encoded;

    const QFileInfo info(path);
    const QString folderName = info.path();
    // QFileInfo("/").path() is "/" itself, which ends the recursion.
    if (folderName == path) return encoded;  // the root
    // The folder's own name may hold U+FFFD too, so it is resolved first, from the root down,
    // before its entries are read.
    const QByteArray folder = systemPath(folderName);
    const QByteArray entry = entryReadAs(folder, info.fileName());
    if (entry.isEmpty()) return encoded;
    // Avoids a doubled slash: folder "/" and entry "x" give "/x".
    return (folder.endsWith('/') ? folder : folder + '/') + entry;
}

}  // namespace morvane::ui
