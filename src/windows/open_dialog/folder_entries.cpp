// SPDX-License-Identifier: MIT
#include "windows/open_dialog/folder_entries.hpp"

#include <dirent.h>

#include <QFile>
#include <QFileInfo>

#include "document/state_document.hpp"

namespace morvane::ui {

// A folder that cannot be opened gives an empty list, the same as an empty folder.
std::vector<QByteArray> entryNames(const QByteArray& folder) {
    std::vector<QByteArray> names;
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        QByteArray name(entry->d_name);
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    ::closedir(dir);
    return names;
}

// Example: "a" and "b" give "a/b", and so do "a/" and "b"; an empty folder gives "b" alone.
QByteArray joinPath(const QByteArray& folder, const QByteArray& name) {
    if (folder.isEmpty()) return name;
    return (folder.endsWith('/') ? folder : folder + '/') + name;
}

// Its folder is resolved first by the same call, then the last part is matched against that
// folder's entries as Qt reads them; the recursion stops at a path without U+FFFD or at the root,
// whose path() is itself.
QByteArray systemPathOfShownName(const QString& path) {
    if (!path.contains(QChar::ReplacementCharacter)) return QFile::encodeName(path);
    const QFileInfo info(path);
    if (info.path() == path) return QFile::encodeName(path);  // the root
    const QByteArray folder = systemPathOfShownName(info.path());
    const QString name = info.fileName();
    std::vector<QByteArray> matches;
    for (const QByteArray& entry : entryNames(folder))
        if (QFile::decodeName(entry) == name) matches.push_back(entry);
    // Two or more entries that read alike throw rather than pick one, since either could be the
    // file meant.
    if (matches.size() > 1)
        throw AmbiguousName(
            QString("%1 files in \"%2\" have names that read \"%3\"; the file chooser cannot "
                    "tell which one is meant. Rename one of them and open it again.")
                .arg(matches.size())
                .arg(shownName(folder), shownName(QFile::encodeName(name)))
                .toStdString());
    // None: a name that is not there; opening it says so.
    return matches.empty() ? QFile::encodeName(path) : joinPath(folder, matches.front());
}

}  // namespace morvane::ui
