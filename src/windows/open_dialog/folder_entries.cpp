// SPDX-License-Identifier: MIT
#include "windows/open_dialog/folder_entries.hpp"

#include <dirent.h>

#include <QFile>
#include <QFileInfo>

namespace morvane::ui {

std::vector<FolderEntry> readFolder(const QByteArray& folder) {
    std::vector<FolderEntry> entries;
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir) return entries;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        FolderEntry found{name};
        struct stat info {};
        if (::stat(joinPath(folder, name).constData(), &info) == 0) {
            found.regularFile = S_ISREG(info.st_mode);
            found.size = info.st_size;
            found.modified = info.st_mtim.tv_sec;
        }
        entries.push_back(std::move(found));
    }
    ::closedir(dir);
    return entries;
}

QByteArray joinPath(const QByteArray& folder, const QByteArray& name) {
    if (folder.isEmpty()) return name;
    return (folder.endsWith('/') ? folder : folder + '/') + name;
}

QByteArray systemPathOfShownName(const QString& path) {
    if (!path.contains(QChar::ReplacementCharacter)) return QFile::encodeName(path);
    const QFileInfo info(path);
    if (info.path() == path) return QFile::encodeName(path);  // the root
    const QByteArray folder = systemPathOfShownName(info.path());
    const QString name = info.fileName();
    std::vector<QByteArray> matches;
    for (const FolderEntry& entry : readFolder(folder))
        if (QFile::decodeName(entry.name) == name) matches.push_back(entry.name);
    if (matches.size() > 1)
        throw AmbiguousName(
            QString("%1 files in \"%2\" have names that read \"%3\"; the file chooser cannot "
                    "tell which one is meant. Rename one of them and open it again.")
                .arg(matches.size())
                .arg(QFile::decodeName(folder), name)
                .toStdString());
    // None: a name that is not there; opening it says so.
    return matches.empty() ? QFile::encodeName(path) : joinPath(folder, matches.front());
}

}  // namespace morvane::ui
