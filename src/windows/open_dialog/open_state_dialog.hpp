// SPDX-License-Identifier: MIT
#pragma once
// The open dialog for state files: the desktop's own chooser wherever the platform theme
// supplies one (GTK's, KDE's, the portal's), Qt's own dialog where none is offered (plain X11,
// Xvfb, offscreen).

#include <QFileDialog>
#include <memory>

class QAbstractFileIconProvider;

namespace morvane::ui {

// The filter as the user reads it in Qt's dialog. Qt's dialog matches it regardless of case.
inline constexpr char kStateFileFilter[] = "REW Save States (*.st*)";
// The same filter for a platform's chooser, which matches its patterns case-sensitively (GTK's
// does): the pattern spells out both cases. GTK's chooser shows only the text before the
// parenthesis, "REW Save States", so what the user reads is the same.
inline constexpr char kStateFileFilterAnyCase[] = "REW Save States (*.[sS][tT]*)";

// In Qt's own dialog, names that are not UTF-8 are listed too (Qt skips them otherwise) and
// can be chosen; Qt's dialog would refuse them as "File not found".
class OpenStateDialog : public QFileDialog {
public:
    // `plainIcons` serves Qt's own dialog; it must outlive the dialog.
    OpenStateDialog(QWidget* parent, QAbstractFileIconProvider* plainIcons);

    void accept() override;

private:
    // Whether the dialog names one regular file whose name is not UTF-8.
    bool choosesUndecodableName() const;
};

}  // namespace morvane::ui
