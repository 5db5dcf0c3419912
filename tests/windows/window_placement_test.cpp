// SPDX-License-Identifier: MIT
// The windows open in the middle of the screen's free area (what panels and docks leave), at
// the fixed size of their contents.

#include <QScreen>
#include <cstdlib>

#include "window_test_support.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane::ui;

namespace {

// "x,y WxH" for messages.
QString described(const QRect& rect) {
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The window's middle lies within a pixel of the free area's (an odd difference in width or
// height cannot be split evenly), and the whole window within the free area.
void checkCentred(QWidget* window) {
    const QRect free = window->screen()->availableGeometry();
    const QRect placed = window->frameGeometry();
    const QPoint offset = placed.center() - free.center();
    QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1 && free.contains(placed),
             qPrintable(QString("%1 at %2 on a free area of %3")
                            .arg(window->objectName(), described(placed), described(free))));
}

}  // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT
    ScriptedDialogs dialogs;

private slots:
    void windowsOpenInTheMiddleOfTheScreen_data() {
        QTest::addColumn<bool>("itemEditor");
        QTest::newRow("main window") << false;
        QTest::newRow("item editor") << true;
    }
    void windowsOpenInTheMiddleOfTheScreen() {
        QFETCH(bool, itemEditor);
        MainWindow main(dialogs);
        QWidget* window = itemEditor ? static_cast<QWidget*>(main.itemEditor()) : &main;
        QCOMPARE(window->minimumSize(), window->maximumSize());
        checkCentred(window);  // placed when made
        if (QTest::currentTestFailed()) return;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        checkCentred(window);  // and still there on screen
    }
};

MORVANE_TEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
