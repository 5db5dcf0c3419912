// SPDX-License-Identifier: MIT
// The menus by keyboard with a screen reader running. Qt's accessibility bridge then hands each
// key on only once the screen reader's registry has answered for it, while a key's shortcut
// runs as the key arrives: Alt+F opens the File menu, and the Alt press that began it comes
// after. The menu stays open all the same, takes the keys meant for it, and still closes on an
// Alt pressed while it is open. The real Orca does the same in tests/e2e/heard_with_orca.sh.

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>

#include "window_test_support.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane::ui;

class MenuKeysTest : public QObject {
    Q_OBJECT
    ScriptedDialogs dialogs;

private slots:
    void aLateAltLeavesTheMenuOpen_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+F") << int(Qt::Key_F) << "mnuFile";
        QTest::newRow("Alt+E") << int(Qt::Key_E) << "mnuEditors";
    }
    void aLateAltLeavesTheMenuOpen() {
        QFETCH(int, key);
        QFETCH(QString, menu);
        MainWindow window(dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* box = window.findChild<QComboBox*>("cmbA");
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        const QString before = box->currentText();
        auto* opened = window.findChild<QMenu*>(menu);

        // The letter with Alt down opens the menu, as it arrives; then comes the Alt press, as
        // the bridge hands it on, to the window that had it.
        const QString letter = QKeySequence(key).toString().toLower();
        QTest::simulateEvent(window.windowHandle(), true, key, Qt::AltModifier, letter, false);
        QTRY_VERIFY2(opened->isVisible(), "the access key did not open the menu");
        QCoreApplication::postEvent(window.windowHandle(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
        QCoreApplication::processEvents();
        QVERIFY2(opened->isVisible(), "the late Alt press closed the menu");
        QTest::simulateEvent(opened->windowHandle(), false, key, Qt::AltModifier, letter, false);
        QTest::simulateEvent(opened->windowHandle(), false, Qt::Key_Alt, Qt::NoModifier, "", false);
        QVERIFY(opened->isVisible());

        // The keys meant for the menu go to the menu, not to the box.
        QTest::keyClick(opened, Qt::Key_Down);
        QVERIFY(opened->activeAction());
        QCOMPARE(box->currentText(), before);

        // Alt pressed while the menu is open still closes it.
        QTest::keyClick(opened, Qt::Key_Alt);
        QTRY_VERIFY2(!opened->isVisible(), "Alt pressed in the open menu left it open");
        QCOMPARE(box->currentText(), before);
    }
};

MORVANE_TEST_MAIN(MenuKeysTest)
#include "menu_keys_test.moc"
