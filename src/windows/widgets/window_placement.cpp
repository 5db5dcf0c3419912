// SPDX-License-Identifier: MIT
#include "windows/widgets/window_placement.hpp"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "windows/widgets/control_table.hpp"

namespace morvane::ui {
namespace {

// Qt 6.4's Wayland title bar (the bradient decoration of qt6-wayland) draws minimize, maximize
// and close on every window, whatever its flags say; its maximize button would leave a fixed
// window marked maximized and placed as one. Such a request is undone at once.
class RefuseMaximize : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange && window->isMaximized()) {
            // Queued: the window is still handling the change that maximized it.
            const auto restore = [window] {
                window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
            };
            QMetaObject::invokeMethod(window, restore, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

QWidget* addClientArea(QDialog* window, int widthTwips, int heightTwips) {
    auto* client = new QWidget(window);
    client->setFixedSize(pixels(widthTwips), pixels(heightTwips));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client);
    return client;
}

void fixSizeAndCenter(QWidget* window) {
    window->setFixedSize(window->sizeHint());
    window->installEventFilter(new RefuseMaximize(window));
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                            screen->availableGeometry()));
}

}  // namespace morvane::ui
