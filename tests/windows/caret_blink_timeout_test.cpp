// SPDX-License-Identifier: MIT
// The caret in a value box stops blinking after a time with no input, and any key or mouse
// input starts it again. The blink is seen as it happens: the timer events of the box's text
// control, which toggles the caret on each.

#include <QComboBox>
#include <QLineEdit>
#include <QStyleHints>
#include <QWheelEvent>
#include <memory>

#include "window_test_support.hpp"
#include "windows/look/caret_blink_timeout.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane::ui;

namespace {

// A quick blink, so that a short wait sees many toggles: one every 25 ms.
constexpr int kFlashTime = 50;

// Counts the timer events of the objects inside one box: its text control's blink.
class BlinkCounter : public QObject {
public:
    explicit BlinkCounter(QWidget* box) : box_(box) { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && watched->parent() == box_) ++count;
        return false;
    }

private:
    QWidget* box_;
};

int flashTime() { return QGuiApplication::styleHints()->cursorFlashTime(); }

}  // namespace

class CaretBlinkTimeoutTest : public QObject {
    Q_OBJECT
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    QLineEdit* aBox = nullptr;
    int platformFlashTime = 0;

    // Waits until the caret has rested, then checks that it stays still.
    void expectResting(const BlinkCounter& blinks) {
        QTRY_COMPARE(flashTime(), 0);
        const int before = blinks.count;
        QTest::qWait(6 * kFlashTime);  // a dozen toggles, were it blinking
        QCOMPARE(blinks.count, before);
    }
    void expectBlinking(const BlinkCounter& blinks) {
        QCOMPARE(flashTime(), kFlashTime);
        const int before = blinks.count;
        QTRY_VERIFY(blinks.count >= before + 2);
    }

private slots:
    void initTestCase() { platformFlashTime = flashTime(); }
    void init() {
        QGuiApplication::styleHints()->setCursorFlashTime(kFlashTime);
        dialogs = ScriptedDialogs{};
        window = std::make_unique<MainWindow>(dialogs);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        aBox = window->findChild<QComboBox*>("cmbA")->lineEdit();
        aBox->setFocus();
        QVERIFY(aBox->hasFocus());
    }
    void cleanup() {
        window.reset();
        QGuiApplication::styleHints()->setCursorFlashTime(platformFlashTime);
    }

    void restsWithoutInputAndWakesOnAnyInput_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("a key") << "key";
        QTest::newRow("a menu's shortcut") << "shortcut";
        QTest::newRow("a click") << "click";
        QTest::newRow("a mouse move") << "move";
        QTest::newRow("the wheel") << "wheel";
    }
    void restsWithoutInputAndWakesOnAnyInput() {
        QFETCH(QString, input);
        BlinkCounter blinks(aBox);
        auto timeout =
            std::make_unique<CaretBlinkTimeout>(std::chrono::milliseconds(10 * kFlashTime));
        expectBlinking(blinks);
        expectResting(blinks);

        if (input == "key") {
            QTest::keyClick(aBox, Qt::Key_End);
        } else if (input == "shortcut") {  // File > Save, with no file loaded
            QTest::keyClick(aBox, Qt::Key_S, Qt::ControlModifier);
            // The key went to the menu's action, never to the box.
            QCOMPARE(dialogs.messages.size(), std::size_t(1));
            QCOMPARE(dialogs.messages.front().title, QString("Load First"));
        } else if (input == "click") {
            QTest::mouseClick(aBox, Qt::LeftButton, {}, QPoint(2, 2));
        } else if (input == "move") {
            QTest::mouseMove(aBox, QPoint(6, 4));
        } else {
            const QPointF at(3, 3);
            QWheelEvent wheel(at, aBox->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(aBox, &wheel);
        }
        QVERIFY(aBox->hasFocus());
        expectBlinking(blinks);
        expectResting(blinks);  // and rests again after the same quiet time

        timeout.reset();  // gone: the caret blinks as before
        expectBlinking(blinks);
    }

    // Input that keeps coming, each well within the quiet time, keeps the caret blinking past
    // the quiet time counted from the first.
    void keepsBlinkingWhileTheUserTypes() {
        BlinkCounter blinks(aBox);
        CaretBlinkTimeout timeout(std::chrono::milliseconds(20 * kFlashTime));
        for (int key = 0; key < 8; ++key) {
            QTest::qWait(4 * kFlashTime);
            QCOMPARE(flashTime(), kFlashTime);
            QTest::keyClick(aBox, key % 2 ? Qt::Key_Home : Qt::Key_End);
        }
        expectResting(blinks);
    }
};

MORVANE_TEST_MAIN(CaretBlinkTimeoutTest)
#include "caret_blink_timeout_test.moc"
