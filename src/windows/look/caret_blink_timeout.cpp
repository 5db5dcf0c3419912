// SPDX-License-Identifier: MIT
#include "windows/look/caret_blink_timeout.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace morvane::ui {
namespace {

// Only presses, moves and wheel turns count; releases come after input that has already counted.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:  // a shortcut's key never reaches a widget as a KeyPress
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress: return true;
    default: return false;
    }
}

}  // namespace

// The clock and the timer start together, so the first rest comes a full `after` from
// construction; a filter on the application object sees every object's events.
CaretBlinkTimeout::CaretBlinkTimeout(std::chrono::milliseconds after) : after_(after) {
    quiet_.setSingleShot(true);
    connect(&quiet_, &QTimer::timeout, this, &CaretBlinkTimeout::checkQuiet);
    sinceInput_.start();
    quiet_.start(after_);
    QCoreApplication::instance()->installEventFilter(this);
}

CaretBlinkTimeout::~CaretBlinkTimeout() { startBlink(); }

bool CaretBlinkTimeout::eventFilter(QObject*, QEvent* event) {
    if (isInput(event->type())) {
        sinceInput_.restart();
        if (resting_) {
            startBlink();
            quiet_.start(after_);
        }
    }
    return false;
}

void CaretBlinkTimeout::checkQuiet() {
    // With after at 10 s and the last input at 3 s, the timer fires at 10 s with 7 s elapsed and
    // waits 3 s more; with no input since then, left reaches 0 and blinking stops.
    const auto left = after_ - std::chrono::milliseconds(sinceInput_.elapsed());
    if (left > std::chrono::milliseconds(0)) quiet_.start(left);
    else stopBlink();
}

void CaretBlinkTimeout::stopBlink() {
    QStyleHints* hints = QGuiApplication::styleHints();
    flashTime_ = hints->cursorFlashTime();
    // No flash time: the boxes stop their blink timers and show the caret steadily.
    hints->setCursorFlashTime(0);
    resting_ = true;
}

void CaretBlinkTimeout::startBlink() {
    // Without this check, a watcher that never rested would, on destruction, set the flash time to
    // the initial 0.
    if (!resting_) return;
    resting_ = false;
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
}

}  // namespace morvane::ui
