// SPDX-License-Identifier: MIT
#pragma once
// The open dialog for state files: the desktop's own chooser wherever the platform theme
// supplies one (GTK's, KDE's, the portal's), Qt's own dialog where none is offered (plain X11,
// Xvfb, offscreen). It is made for one Open and gone when that Open ends, so nothing of it
// watches or lists folders while the editor waits.

#include <QByteArray>
#include <QFileDialog>

#include "windows/open_dialog/plain_icon_provider.hpp"

namespace morvane::ui {

class UndecodableFilesModel;

// The filter as the user reads it in Qt's dialog. Qt's dialog matches it regardless of case.
inline constexpr char kStateFileFilter[] = "REW Save States (*.st*)";
// The same filter for a platform's chooser, which matches its patterns case-sensitively (GTK's
// does): the pattern spells out both cases. GTK's chooser shows only the text before the
// parenthesis, "REW Save States", so what the user reads is the same.
inline constexpr char kStateFileFilterAnyCase[] = "REW Save States (*.[sS][tT]*)";

// Whether `dialog` is Qt's own dialog, made of widgets, rather than the chooser that the platform
// theme supplies (GTK's, KDE's, the portal's).
bool isQtFileDialog(const QFileDialog& dialog);

// The plain icons come first among the bases, so that they outlive Qt's file list, which asks
// for them until the dialog is gone.
struct PlainIconsOwner {
    PlainIconProvider plainIcons;
};

// In Qt's own dialog, names that are not UTF-8 are listed too (Qt skips them otherwise) and
// can be chosen; Qt's dialog would refuse them as "File not found".
class OpenStateDialog : private PlainIconsOwner, public QFileDialog {
public:
    // Starts in `folder` with `file` chosen, when given.
    OpenStateDialog(QWidget* parent, const QString& folder = {}, const QString& file = {});

    void accept() override;

    // The path of the file the user chose, as the system names it: the very entry they picked,
    // even beside another whose name reads the same. Empty when none is chosen. Throws
    // AmbiguousName when the dialog names the file only by a name that two entries share.
    QByteArray chosenPath() const;

private:
    void setUpQtDialog();
    // The row the user picked in Qt's own dialog when the dialog names its file, or none.
    QModelIndex chosenRow() const;

    UndecodableFilesModel* model_ = nullptr;
};

}  // namespace morvane::ui
