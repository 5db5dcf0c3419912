// SPDX-License-Identifier: MIT
#pragma once

#include <QFileIconProvider>

namespace morvane::ui {

// Folder and file icons and types told from the name alone: the open dialog then never reads a
// file's content to guess its type, so the state file is read only by the editor itself.
class PlainIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

}  // namespace morvane::ui
