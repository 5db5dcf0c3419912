// SPDX-License-Identifier: MIT
#pragma once
// Colours of lines that must stand out from the window around them on any palette.

#include <QColor>
#include <QPalette>

namespace morvane::ui {

// The WCAG 2.1 contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The colour nearest `start`, on the way from it to `toward`, that stands out from
// `background` at least 3:1, as WCAG asks of a control's boundary; `toward` itself when even
// that falls short.
QColor atLeastThreeToOne(const QColor& start, const QColor& toward, const QColor& background);

// A line drawn on the window's background: the window text's colour softened toward the
// window as far as that keeps 3:1.
QColor boundaryLine(const QPalette& palette);

}  // namespace morvane::ui
