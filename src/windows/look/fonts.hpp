// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace morvane::ui {

// The 8-point sans-serif dialog font every caption is laid out for.
QFont dialogFont();
// The 24-point title font of the item editor and About windows.
QFont largeCaptionFont();
// The fixed-pitch font of the walkthrough text.
QFont walkthroughFont();

}  // namespace morvane::ui
