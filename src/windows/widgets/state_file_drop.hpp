// SPDX-License-Identifier: MIT
#pragma once
// A state file dropped on a window opens as File > Open opens it.

#include <QByteArray>
#include <QObject>
#include <functional>
#include <optional>

class QMimeData;
class QWidget;

namespace morvane::ui {

class StateFileDrop : public QObject {
public:
    using Open = std::function<void(const QByteArray& path)>;

    // Lets `window` take a dropped file, handing its path (system bytes) to `open`. The window's
    // text boxes take text drops as before, but a file dropped on them goes to `open` too.
    StateFileDrop(QWidget* window, Open open);

    // The one local file that `data` carries and that is no folder, or nothing: several files, a
    // folder, and a URL that the command line refuses too (another host's or another scheme's,
    // one whose path holds a NUL or is not absolute) are refused before the drop.
    static std::optional<QByteArray> droppableFile(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Open open_;
};

}  // namespace morvane::ui
