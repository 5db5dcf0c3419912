// SPDX-License-Identifier: MIT
// Behaviour of the controls themselves, where Qt's defaults would differ from the editor's.

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include "window_test_support.hpp"
#include "windows/info/about_window.hpp"
#include "windows/info/walkthrough_window.hpp"
#include "windows/widgets/controls.hpp"

using namespace morvane::ui;

// Each slot builds its own widgets on the stack and drops them when it returns, so no widget
// carries over from one test to the next; the clipboard is the one thing shared, and each test
// that reads it first fills it by setText or Ctrl+C.
class ControlBehaviourTest : public QObject {
    Q_OBJECT

private slots:
    // Traced: the program's "12" stays whole; "3" typed at its end is refused; Ctrl+A then "56"
    // gives "5", because the 5 replaces the selection and the 6 would make the text longer; after
    // Backspace empties the box, "-" is taken, so any character counts, not only digits.
    void oneCharBoxLimitsTypingButKeepsProgramText() {
        OneCharLineEdit box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setText("12");  // a loaded level of 12 shows whole
        QTest::keyClick(&box, Qt::Key_End);
        QTest::keyClicks(&box, "3");
        QCOMPARE(box.text(), QString("12"));
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&box, "56");
        QCOMPARE(box.text(), QString("5"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, "-");
        QCOMPARE(box.text(), QString("-"));
    }

    // The program sets text through a plain QLineEdit pointer, as any Qt code may; the limit
    // binds only what the user types or pastes.
    void oneCharBoxKeepsTextSetThroughAnyPointer_data() {
        QTest::addColumn<QString>("clipboard");
        // Typed text, or a command: "all" selects all, "end", "back" erases one, "paste" with
        // Ctrl+V or "insert" with Shift+Insert, and "set:" sets the rest as the program does.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        // The rows pin the rule down: user input may not make the text longer than it was before
        // the edit, or longer than one character if it was empty, and pasted text is cut to fit;
        // the program's text is not bound by it.
        QTest::newRow("set 12") << "" << QStringList{"set:12"} << "12";
        QTest::newRow("set 255 after typing") << "" << QStringList{"7", "set:255"} << "255";
        QTest::newRow("typing after set 12") << "" << QStringList{"set:12", "end", "3"} << "12";
        QTest::newRow("typed into empty") << "" << QStringList{"56"} << "5";
        QTest::newRow("pasted into empty") << "56" << QStringList{"paste"} << "5";
        QTest::newRow("Shift+Insert into empty") << "56" << QStringList{"insert"} << "5";
        // Over the selected "12" the text may keep two characters, so "789" is cut to "78".
        QTest::newRow("pasted over 12") << "789" << QStringList{"set:12", "all", "paste"} << "78";
        QTest::newRow("pasted after one") << "8" << QStringList{"7", "end", "paste"} << "7";
        // After Backspace the text is "1", one character, so nothing of "34" fits and the text
        // stays "1".
        QTest::newRow("pasted after erasing")
            << "34" << QStringList{"set:12", "end", "back", "paste"} << "1";
    }
    void oneCharBoxKeepsTextSetThroughAnyPointer() {
        QFETCH(QString, clipboard);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        OneCharLineEdit box;
        QLineEdit* plain = &box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Set before the steps on every row; rows that paste nothing pass an empty text that is
        // never read.
        QApplication::clipboard()->setText(clipboard);
        for (const QString& step : steps) {
            // QLineEdit::setText is not virtual, so this call reaches the base class directly; the
            // row passes only if the box limits the user's edits rather than its own setText.
            if (step.startsWith("set:")) plain->setText(step.mid(4));
            else if (step == "all") QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
            else if (step == "end") QTest::keyClick(&box, Qt::Key_End);
            else if (step == "back") QTest::keyClick(&box, Qt::Key_Backspace);
            else if (step == "paste") QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            else if (step == "insert") QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
            else QTest::keyClicks(&box, step);
        }
        QCOMPARE(box.text(), shown);
    }

    void oneCharBoxLimitsPasteFromItsMenu() {
        OneCharLineEdit box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QApplication::clipboard()->setText("56");
        bool pasted = false;
        // sendEvent below does not return while the default context menu is open, so this
        // zero-delay timer runs inside the menu's own event loop; it triggers Paste and closes the
        // menu so that sendEvent can return. If no popup is found, pasted stays false and
        // QTRY_VERIFY fails after its timeout.
        QTimer::singleShot(0, [&pasted] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* action : menu->actions()) {
                // Qt's action text carries a mnemonic and may carry a shortcut after it, hence the
                // prefix match.
                if (!action->text().startsWith("&Paste")) continue;
                action->trigger();
                pasted = true;
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                box.mapToGlobal(QPoint(2, 2)));
        // A keyboard-reason event opens the same menu as a right click, at the given position,
        // without a real mouse.
        QApplication::sendEvent(&box, &event);
        QTRY_VERIFY(pasted);
        QCOMPARE(box.text(), QString("5"));
    }

    void comboKeepsTypedTextExactly() {
        QWidget window;
        auto* combo = new FreeTextComboBox(&window);
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        combo->setEntries({"Nothing", "Sword", "Bombs"});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The texts differ from an entry by case, by being its start or by a trailing blank; one
        // is an exact entry and one a number. Each must survive Return and focus-out unchanged,
        // and count staying at 3 shows that none was added to the list.
        const QStringList typed{"sword", "Sw", "Sword ", "Bombs", "42"};
        for (const QString& text : typed) {
            combo->setFocus();
            // Selecting all makes each text replace the previous one rather than append to it.
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), text);
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
            other->setFocus();  // editing ends on leaving the box too
            QCOMPARE(combo->currentText(), text);
            QCOMPARE(combo->count(), 3);
        }
        combo->setEditText("Shovel");  // text set by the program needs no list entry
        QCOMPARE(combo->currentText(), QString("Shovel"));
    }

    // Whatever puts a long text into a box, its first character shows: the caret rests before
    // it, at the left edge of the text area, rather than after the last one.
    void programTextShowsFromItsStart_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("set") << "set";
        QTest::newRow("set while focused") << "focused set";
        QTest::newRow("set again after typing") << "typed then set";
        QTest::newRow("picked from the list with Down") << "pick";
        QTest::newRow("set through the list") << "index";
    }
    void programTextShowsFromItsStart() {
        QFETCH(QString, road);
        QWidget window;
        auto* combo = new FreeTextComboBox(&window);
        combo->setGeometry(0, 0, 97, 21);  // the A slot's size
        combo->setEntries({"Nothing", "Sword", "Bombs", "Power Bracelet", "Shield"});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QLineEdit* edit = combo->lineEdit();
        // The road strings combine as flags: "focused set" both focuses and sets, "typed then set"
        // types and then sets, plain "set" only sets.
        if (road.contains("focused")) combo->setFocus();
        if (road.startsWith("typed")) typeInto(combo, "Bombs and more");
        if (road.endsWith("set")) combo->setEditText("Power Bracelet");
        // Index 3 is "Power Bracelet" in the entry order above.
        if (road == "index") combo->setCurrentIndex(3);
        if (road == "pick") {
            combo->setFocus();
            combo->setEditText("Bombs");
            // From the entry "Bombs", at index 2, Down steps on to index 3, "Power Bracelet".
            QTest::keyClick(combo, Qt::Key_Down);
        }
        QCOMPARE(combo->currentText(), QString("Power Bracelet"));
        // QLineEdit keeps 2 pixels clear on either side of its text.
        QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width() - 4,
                 "the text must be wider than the box for this test to mean anything");
        // The caret at 0 alone does not prove the view scrolled back; the caret rectangle lying
        // within the left 4 pixels shows that the first character is really in view.
        QCOMPARE(edit->cursorPosition(), 0);
        QVERIFY(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() <= 4);
        QCOMPARE(combo->toolTip(), QString("Power Bracelet"));  // the end that does not show
    }

    // Tab into a long text selects it and scrolls to its end; Tab out shows its start again.
    void tabbingThroughShowsTheStartAgain() {
        QWidget window;
        auto* combo = new FreeTextComboBox(&window);
        combo->setGeometry(0, 0, 97, 21);
        auto* next = new OneCharLineEdit(&window);
        next->move(0, 30);
        QWidget::setTabOrder(combo, next);
        combo->setEditText("Power Bracelet");
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        next->setFocus();
        // Backtab from next reaches the combo through the tab order set above; focus lands in its
        // line edit.
        QTest::keyClick(next, Qt::Key_Backtab);
        QTRY_VERIFY(combo->hasFocus());
        // QTRY, since the select-all on focus-in may come later in the event loop than the key
        // itself.
        QTRY_COMPARE(combo->lineEdit()->selectedText(), QString("Power Bracelet"));
        // The key goes to whatever holds focus, which is the combo's inner line edit rather than
        // the combo.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(next->hasFocus());
        QCOMPARE(combo->lineEdit()->cursorPosition(), 0);
    }

    // A number wider than its one-character box shows from its first digit, and the whole of
    // it is the box's tooltip for as long as the box shows it.
    void wideNumberIsTheBoxsTooltip() {
        OneCharLineEdit box;
        box.setFixedSize(17, 19);  // Sword Level's size
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setText("255");
        // "255" is wider than the fixed 17-pixel box, so the caret must rest at 0 for its first
        // digit to show.
        QCOMPARE(box.cursorPosition(), 0);
        QCOMPARE(box.toolTip(), QString("255"));
        box.setText("7");  // fits: no tooltip
        QCOMPARE(box.toolTip(), QString());
        box.setText("128");
        // The box then shows only the typed digit, which fits, so the tooltip must be gone too.
        typeInto(&box, "3");  // the user's digit replaces it
        QCOMPARE(box.text(), QString("3"));
        QCOMPARE(box.toolTip(), QString());
    }

    void enterDoesNotCloseAboutButTheFocusedOkDoes() {
        QWidget owner;
        AboutWindow about(&owner);
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        // Neither Return nor Escape on the first focused control closes the window; only after Tab
        // moves focus does Return close it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(about.isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!about.isVisible());
    }

    void picturesDecodeAtTheirSizes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("heart") << ":/heart.gif" << QSize(18, 18) << QByteArray("GIF87a") << true;
        QTest::newRow("gem") << ":/gem.gif" << QSize(19, 18) << QByteArray("GIF87a") << true;
        QTest::newRow("emblem") << ":/emblem.gif" << QSize(32, 32) << QByteArray("GIF89a") << false;
        QTest::newRow("main icon")
            << ":/icon_main_32.png" << QSize(32, 32) << QByteArray("\x89PNG") << false;
        QTest::newRow("item editor icon")
            << ":/icon_items_16.png" << QSize(16, 16) << QByteArray("\x89PNG") << false;
        QTest::newRow("about icon")
            << ":/icon_about_32.png" << QSize(32, 32) << QByteArray("\x89PNG") << false;
    }
    void picturesDecodeAtTheirSizes() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(QByteArray, header);
        QFETCH(bool, transparent);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Reads just the leading bytes and compares them with the row's header, so a file holding
        // another format under the same name fails here even if QImageReader could still decode
        // it.
        QVERIFY(file.read(header.size()) == header);
        QImageReader reader(path);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), size);
        if (transparent) {
            QVERIFY(image.hasAlphaChannel());
            // Only rows marked transparent check alpha: their bottom-right pixel must be fully
            // clear.
            QCOMPARE(qAlpha(image.pixel(size.width() - 1, size.height() - 1)),
                     0);  // a clear corner
        }
    }

    void walkthroughTextKeepsItsShape() {
        const QString text = walkthroughText();
        // The exact length, the trailing break and the line counts together catch any change in
        // wording or line breaks.
        QCOMPARE(text.size(), 583);
        QVERIFY(text.endsWith("\r\n"));
        QStringList lines = text.split("\r\n");
        // Because the text ends with a break, split leaves an empty last element; removing it
        // makes the count below that of the real lines.
        QCOMPARE(lines.takeLast(), QString());  // after the last line break
        QCOMPARE(lines.size(), 16);
        QVERIFY(lines[12].isEmpty());
        for (const QString& line : lines) {
            QVERIFY2(line.size() <= 41, qPrintable(line));
            // No lone CR or LF remains in any line, so every break in the text is a CRLF pair.
            QVERIFY(!line.contains('\r') && !line.contains('\n'));
        }
        QVERIFY(text.contains("Slime Key") && text.contains("shovel"));
    }

    void walkthroughCannotBeEdited() {
        ScriptedDialogs dialogs;
        QWidget owner;
        WalkthroughWindow window(dialogs, &owner);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* text = window.findChild<QPlainTextEdit*>("Text1");
        const QString before = text->toPlainText();
        text->setFocus();
        QTest::keyClicks(text, "typed");
        QTest::keyClick(text, Qt::Key_Delete);
        QCOMPARE(text->toPlainText(), before);
        // The window's text keeps 16 line breaks, as many as the lines counted in the text above.
        QCOMPARE(before.count('\n'), 16);

        // The caret moves and selects from the keyboard, and the selection copies.
        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
        // From the very start, Shift+End selects exactly the first line, which section('\n', 0, 0)
        // gives.
        QCOMPARE(text->textCursor().selectedText(), before.section('\n', 0, 0));
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), before.section('\n', 0, 0));
    }
};

MORVANE_TEST_MAIN(ControlBehaviourTest)
#include "control_behaviour_test.moc"
