// SPDX-License-Identifier: MIT
#include "windows/look/contrast.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace morvane::ui {
namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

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

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

QColor searchThreeToOne(const QColor& start, const QColor& toward, const QColor& background) {
    constexpr int kSteps = 64;
    for (int step = 0; step <= kSteps; ++step) {
        const QColor colour = blend(start, toward, double(step) / kSteps);
        if (contrastRatio(colour, background) >= kBoundaryRatio) return colour;
    }
    return toward;
}

}  // namespace

QColor atLeastThreeToOne(const QColor& start, const QColor& toward, const QColor& background) {
    // Every frame line, box outline and focus frame asks again, with the same few palettes:
    // the answers are kept, a few at a time.
    struct Answer {
        QRgb start, toward, background;
        QColor colour;
    };
    thread_local std::array<Answer, 4> answers{};
    thread_local std::size_t next = 0;
    const QRgb key[] = {start.rgba(), toward.rgba(), background.rgba()};
    for (const Answer& answer : answers)
        if (answer.colour.isValid() && answer.start == key[0] && answer.toward == key[1] &&
            answer.background == key[2])
            return answer.colour;
    const QColor colour = searchThreeToOne(start, toward, background);
    answers[next] = {key[0], key[1], key[2], colour};
    next = (next + 1) % answers.size();
    return colour;
}

QColor boundaryLine(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    return atLeastThreeToOne(window, palette.color(QPalette::WindowText), window);
}

}  // namespace morvane::ui
