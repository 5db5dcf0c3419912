// SPDX-License-Identifier: MIT
#pragma once
// The caret stops blinking after a while with no input, as GTK's does after 10 s: a blinking
// caret repaints its box, and so wakes the program, twice a second for as long as a box has the
// focus, with nobody typing. Any key or mouse input starts it again.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>

class QEvent;

namespace morvane::ui {

class CaretBlinkTimeout : public QObject {
public:
    static constexpr std::chrono::milliseconds kAfterLastInput = std::chrono::seconds(10);

    // Watches the application's input from now on: the caret blinks, at the rate the platform
    // sets, until `after` has passed with no input. Make it once, after the QApplication.
    explicit CaretBlinkTimeout(std::chrono::milliseconds after = kAfterLastInput);
    ~CaretBlinkTimeout() override;  // the caret blinks again
    CaretBlinkTimeout(const CaretBlinkTimeout&) = delete;
    CaretBlinkTimeout& operator=(const CaretBlinkTimeout&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkQuiet();
    void stopBlink();
    void startBlink();

    std::chrono::milliseconds after_;
    QElapsedTimer sinceInput_;
    // Runs only while the caret blinks; input just notes its time, which is cheaper than
    // restarting a timer for every mouse move.
    QTimer quiet_;
    int flashTime_ = 0;  // the platform's blink, kept while the caret rests
    bool resting_ = false;
};

}  // namespace morvane::ui
