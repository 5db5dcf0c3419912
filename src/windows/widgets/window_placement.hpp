// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

class QDialog;
class QWidget;

namespace morvane::ui {

// A fixed dialog whose title bar offers only the close button.
inline constexpr Qt::WindowFlags kCloseOnlyDialog = Qt::Dialog | Qt::CustomizeWindowHint |
                                                    Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                    Qt::WindowCloseButtonHint;

// Gives a dialog a client area of the given size in twips, filling the whole window.
QWidget* addClientArea(QDialog* window, int widthTwips, int heightTwips);

// Fixes a window at the size of its client area plus whatever the window adds (a menu bar),
// refuses to maximize it, and places it in the middle of the screen it will appear on.
void fixSizeAndCenter(QWidget* window);

}  // namespace morvane::ui
