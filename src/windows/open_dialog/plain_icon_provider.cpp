// SPDX-License-Identifier: MIT
#include "windows/open_dialog/plain_icon_provider.hpp"

#include <QFileInfo>

namespace morvane::ui {

// Only isDir() chooses between the two stock icons, so nothing of the file is read to pick one.
QIcon PlainIconProvider::icon(const QFileInfo& info) const {
    return icon(info.isDir() ? Folder : File);
}

QString PlainIconProvider::type(const QFileInfo& info) const {
    if (info.isDir()) return "Folder";
    // The type comes from the suffix alone: "castle.st2" reads "ST2 File", and a name with no
    // suffix reads "File".
    return info.suffix().isEmpty() ? "File" : info.suffix().toUpper() + " File";
}

}  // namespace morvane::ui
