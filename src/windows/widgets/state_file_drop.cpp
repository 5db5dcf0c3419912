// SPDX-License-Identifier: MIT
#include "windows/widgets/state_file_drop.hpp"

#include <sys/stat.h>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include "document/local_file_url.hpp"

namespace morvane::ui {

StateFileDrop::StateFileDrop(QWidget* window, Open open) : QObject(window), open_(std::move(open)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    // Boxes that take drops themselves would take a file's URL as text.
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->acceptDrops()) child->installEventFilter(this);
}

std::optional<QByteArray> StateFileDrop::droppableFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    // The list's own bytes: QMimeData::urls() reads them as UTF-8, which turns a name's bytes that
    // are not UTF-8 into U+FFFD and so names another file.
    QByteArrayList urls;
    for (QByteArray line : data->data("text/uri-list").split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (!line.isEmpty() && !line.startsWith('#')) urls.append(line);  // "#" starts a comment
    }
    if (urls.size() != 1) return std::nullopt;
    const auto path = pathOfFileUrl(urls.front()).path;
    struct stat info {};
    // A folder is refused here; a file that is missing or unreadable is dropped, and the open
    // then says why, as File > Open does.
    if (!path || (::stat(path->constData(), &info) == 0 && S_ISDIR(info.st_mode)))
        return std::nullopt;
    return path;
}

bool StateFileDrop::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData()->hasUrls()) return false;  // text for a text box
        if (droppableFile(drag->mimeData())) drag->acceptProposedAction();
        else drag->ignore();  // the cursor shows that nothing can be dropped
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls()) return false;
        const auto path = droppableFile(drop->mimeData());
        if (!path) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // After the drop has ended, so that an "Open Failed" box never holds up the program
        // the file came from.
        QMetaObject::invokeMethod(
            this, [this, file = *path] { open_(file); }, Qt::QueuedConnection);
        return true;
    }
    default: return false;
    }
}

}  // namespace morvane::ui
