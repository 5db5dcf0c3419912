/*
 * Sizes and places dialogs: addClientArea puts a client widget of fixed, twip-derived size under a
 * zero-margin layout, and fixSizeAndCenter, called after it, locks the dialog to that layout's
 * size hint and centres it.
 */
#include "windows/common/window_placement.hpp"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "windows/common/control_table.hpp"

namespace morvane::ui {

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
    // A window with no screen yet uses the primary screen; with neither, it keeps its current
    // position.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                            screen->availableGeometry()));
}

}  // namespace morvane::ui
