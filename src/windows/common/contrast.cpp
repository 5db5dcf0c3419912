// SPDX-License-Identifier: MIT
#include "windows/common/contrast.hpp"

#include <algorithm>
#include <cmath>

namespace morvane::ui {
namespace {

// Converts an sRGB channel in 0..1 to linear light, with the sRGB curve's straight part below
// 0.04045.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Relative luminance from the linear channels with the Rec. 709 weights: white gives 1, black 0.
double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// A share of 0 gives `from` and 1 gives `to`. Each channel is rounded to the nearest integer, and
// alpha is dropped.
QColor blend(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

// A little above 3:1, so that a line drawn at a fractional scale, whose edges blend into the
// background, still reaches it in its middle.
constexpr double kBoundaryRatio = 3.2;

}  // namespace

// The ratio runs from 1 to 21: white against black gives (1 + 0.05) / (0 + 0.05) = 21.
double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// There are 65 candidates, from start at share 0 to toward at share 1, and the first that reaches
// kBoundaryRatio wins. If none reaches it, `toward` is returned even though its ratio is lower.
QColor atLeastThreeToOne(const QColor& start, const QColor& toward, const QColor& background) {
    constexpr int kSteps = 64;
    for (int step = 0; step <= kSteps; ++step) {
        const QColor colour = blend(start, toward, double(step) / kSteps);
        if (contrastRatio(colour, background) >= kBoundaryRatio) return colour;
    }
    return toward;
}

// The window colour moves toward the window text until it stands out from the window.
QColor boundaryLine(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    return atLeastThreeToOne(window, palette.color(QPalette::WindowText), window);
}

}  // namespace morvane::ui
