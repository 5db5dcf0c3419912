// SPDX-License-Identifier: MIT
#include "windows/look/fonts.hpp"

#include <QStringList>

namespace morvane::ui {
namespace {

// The families the windows were designed with, then their nearest metric-compatible
// stand-ins, then whatever the system calls sans-serif or monospace.
QFont font(const QStringList& families, qreal points, QFont::StyleHint hint) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPointSizeF(points);
    return font;
}

}  // namespace

QFont dialogFont() {
    return font({"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"}, 8, QFont::SansSerif);
}

QFont largeCaptionFont() {
    return font({"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"}, 24, QFont::SansSerif);
}

QFont walkthroughFont() {
    return font({"Courier New", "Liberation Mono", "DejaVu Sans Mono"}, 9.75, QFont::Monospace);
}

}  // namespace morvane::ui
