// SPDX-License-Identifier: MIT
// What a title bar may do to the four windows. An X11 window manager reads the button flags
// and the equal minimum and maximum sizes; Qt 6.4's own Wayland title bar ignores the flags and
// always draws a maximize button, so a maximize request has to leave every window as it was.

#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "window_test_support.hpp"
#include "windows/info/about_window.hpp"
#include "windows/info/walkthrough_window.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane::ui;

class WindowFlagsTest : public QObject {
    Q_OBJECT
    ScriptedDialogs dialogs;
    QWidget owner;

    using Make = std::function<std::unique_ptr<QWidget>()>;

private slots:
    void titleBarOffersOnlyTheDesignedButtons_data() {
        QTest::addColumn<Make>("make");
        QTest::addColumn<bool>("minimize");
        QTest::newRow("main window")
            << Make([this] { return std::make_unique<MainWindow>(dialogs); }) << true;
        QTest::newRow("item editor")
            << Make([this] { return std::make_unique<ItemEditorWindow>(&owner); }) << false;
        QTest::newRow("about") << Make([this] { return std::make_unique<AboutWindow>(&owner); })
                               << false;
        QTest::newRow("walkthrough")
            << Make([this] { return std::make_unique<WalkthroughWindow>(dialogs, &owner); })
            << false;
    }

    void titleBarOffersOnlyTheDesignedButtons() {
        QFETCH(Make, make);
        QFETCH(bool, minimize);
        const std::unique_ptr<QWidget> window = make();
        const Qt::WindowFlags flags = window->windowFlags();
        // Without CustomizeWindowHint Qt would give every button back, whatever else is set.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), minimize);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::FramelessWindowHint));

        // The platform window gets the same flags and a size it cannot change.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->windowHandle()->flags(), flags);
        QCOMPARE(window->windowHandle()->minimumSize(), window->windowHandle()->maximumSize());
    }

    void maximizeRequestLeavesTheWindowAsItWas_data() {
        titleBarOffersOnlyTheDesignedButtons_data();
    }

    void maximizeRequestLeavesTheWindowAsItWas() {
        QFETCH(Make, make);
        const std::unique_ptr<QWidget> window = make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect before = window->geometry();

        // What the Wayland title bar's maximize button does.
        QWindow* platformWindow = window->windowHandle();
        platformWindow->setWindowStates(platformWindow->windowStates() ^ Qt::WindowMaximized);
        QVERIFY(platformWindow->windowStates() & Qt::WindowMaximized);
        QTRY_VERIFY(!(platformWindow->windowStates() & Qt::WindowMaximized));
        QVERIFY(!window->isMaximized());
        QCOMPARE(window->size(), before.size());
    }
};

MORVANE_TEST_MAIN(WindowFlagsTest)
#include "window_flags_test.moc"
