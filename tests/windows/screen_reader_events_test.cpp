// SPDX-License-Identifier: MIT
// What a screen reader is told beyond the names of the controls, through Qt's accessibility
// events and interfaces: a message box's text on the button that takes the focus; the focus of
// a number box or a combo box before its selection; a number box's whole value as one run of
// text; and the changes the program makes by itself, as notifications that take no focus. The
// real Orca hears all of it in tests/e2e/heard_with_orca.sh.

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

#include "facts/state_facts.hpp"
#include "state/field_map.hpp"
#include "window_test_support.hpp"
#include "windows/announcer.hpp"
#include "windows/main/change_announcements.hpp"
#include "windows/main/main_window.hpp"
#include "windows/widgets/controls.hpp"

using namespace morvane;
using namespace morvane::ui;

namespace {

// Every accessibility event Qt sends while the test runs, with the name and role of what it is
// about at that moment.
struct Heard {
    const QObject* object;
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
};
std::vector<Heard> heard;

void record(QAccessibleEvent* event) {
    QAccessibleInterface* about = event->accessibleInterface();
    heard.push_back({event->object(), event->type(), about ? about->role() : QAccessible::NoRole,
                     about ? about->text(QAccessible::Name) : QString()});
}

// The position of the first event of `type` about `object`, or -1.
int firstEvent(const QObject* object, QAccessible::Event type) {
    for (std::size_t i = 0; i < heard.size(); ++i)
        if (heard[i].object == object && heard[i].type == type) return int(i);
    return -1;
}

// What the notifications shown said, in order.
QStringList announcements() {
    QStringList said;
    for (const Heard& event : heard)
        if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
            said << event.name;
    return said;
}

QByteArray with(QByteArray state, std::initializer_list<std::pair<int, int>> bytes) {
    for (const auto& [offset, value] : bytes) state[offset] = static_cast<char>(value);
    return state;
}

SavedFieldBytes savedFields(std::initializer_list<std::pair<Control, std::uint8_t>> bytes,
                            std::uint8_t ending = kEndingOff) {
    SavedFieldBytes fields{};
    fields[kValueControlCount] = ending;
    for (const auto& [control, byte] : bytes) fields[valueIndex(control)] = byte;
    return fields;
}

// A window with a plain box and, after it in the focus chain, a number box or an editable
// combo box showing `value`.
struct TwoBoxes {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    QWidget* box;     // takes the focus
    QLineEdit* edit;  // holds the text: the box itself, or the combo box's own

    explicit TwoBoxes(const QString& value, bool combo = false) {
        if (combo) {
            auto* comboBox = new FreeTextComboBox(&window);
            comboBox->setGeometry(0, 30, 161, 21);  // the A Button Slot's size
            comboBox->setEntries({"Nothing", "Bow"});
            box = comboBox;
            edit = comboBox->lineEdit();
        } else {
            box = edit = new OneCharLineEdit(&window);
            box->setGeometry(0, 30, 17, 19);  // Sword Level's size
        }
        edit->setText(value);
        QWidget::setTabOrder(before, box);
        window.show();
    }
};

// Shows one kind of message box with a text; named, as Qt's type registry wants a plain name.
using ShowBox = std::function<void(const QString&)>;

}  // namespace

Q_DECLARE_METATYPE(ShowBox)
Q_DECLARE_METATYPE(morvane::SavedFieldBytes)

class ScreenReaderEventsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QAccessible::installUpdateHandler(record);
        // Qt sends accessibility events only while an assistive tool listens: the platform's
        // accessibility is switched on by hand, as Qt's own tests do.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QVERIFY(QAccessible::isActive());
    }
    void init() { heard.clear(); }

    // Each kind of box, made where every box is made: its default button has the focus and
    // carries the box's whole text, every line, as its description; and the box still shows
    // its text and icon, and answers Enter, as before.
    void messageBoxesGiveTheirTextToTheFocusedButton_data() {
        QTest::addColumn<ShowBox>("show");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QString>("focused");  // the default button, which Enter presses
        using Show = ShowBox;
        static QtUserDialogs dialogs;
        QTest::newRow("information")
            << Show([](const QString& text) { dialogs.inform(nullptr, "File Saved", text); })
            << QMessageBox::Information << "OK";
        QTest::newRow("Yes or No") << Show([](const QString& text) {
            QVERIFY(dialogs.askYesNo(nullptr, "Golden Leaves", text));
        }) << QMessageBox::Information
                                   << "&Yes";
        QTest::newRow("File Changed") << Show([](const QString& text) {
            QCOMPARE(dialogs.askFileChanged(nullptr, "File Changed", text, true),
                     FileChangedAnswer::Cancel);
        }) << QMessageBox::Warning << "&Cancel";
        QTest::newRow("failure") << Show([](const QString& text) {
            dialogs.reportFailure(nullptr, "Save Failed", text);
        }) << QMessageBox::Critical
                                 << "OK";
    }
    void messageBoxesGiveTheirTextToTheFocusedButton() {
        QFETCH(ShowBox, show);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QString, focused);
        const QString text =
            "\"castle.st0\" has changed on disk since it was opened:\n"
            "Sword Level: 3 on disk, 2 here\n"
            "Shield Level: 1 on disk, 255 here";
        QString focusedText, description, shownText;
        bool textLabelsButton = false;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            QTRY_VERIFY(box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            QTRY_VERIFY(QApplication::focusWidget() == box->defaultButton());
            focusedText = box->defaultButton()->text();
            description = QAccessible::queryAccessibleInterface(box->defaultButton())
                              ->text(QAccessible::Description);
            shownText = box->text();
            // The text labels the button, so a screen reader does not say it again with the box.
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            for (const auto& [labelled, relation] :
                 QAccessible::queryAccessibleInterface(label)->relations(QAccessible::Label))
                textLabelsButton |= labelled->object() == box->defaultButton();
            shownIcon = box->icon();
            QTest::keyClick(box->defaultButton(), Qt::Key_Return);
        });
        QTimer::singleShot(5000, [] {  // a box left open fails the test instead of hanging it
            if (QWidget* stuck = QApplication::activeModalWidget()) stuck->close();
        });
        show(text);
        QCOMPARE(focusedText, focused);
        QCOMPARE(description, text);
        QVERIFY2(textLabelsButton, "the text labels no button, and is read again with the box");
        QCOMPARE(shownText, text);
        QCOMPARE(shownIcon, icon);
    }

    // Tab into a number box or a combo box: Qt tells of the focus first, and only then of the
    // caret and the selection, which screen readers otherwise take for the focus and read
    // before the name.
    void boxTellsItsFocusBeforeItsSelection_data() {
        QTest::addColumn<bool>("combo");
        QTest::addColumn<QString>("value");
        QTest::newRow("number box") << false << "3";
        QTest::newRow("combo box") << true << "Bow";
    }
    void boxTellsItsFocusBeforeItsSelection() {
        QFETCH(bool, combo);
        QFETCH(QString, value);
        TwoBoxes boxes(value, combo);
        QVERIFY(QTest::qWaitForWindowActive(&boxes.window));
        boxes.before->setFocus();
        QTRY_VERIFY(boxes.before->hasFocus());
        heard.clear();
        QTest::keyClick(boxes.before, Qt::Key_Tab);
        QTRY_COMPARE(boxes.edit->selectedText(), value);  // selected, as Tab always did

        const int focus = firstEvent(boxes.box, QAccessible::Focus);
        QVERIFY(focus >= 0);
        QVERIFY(firstEvent(boxes.edit, QAccessible::TextSelectionChanged) > focus);
        for (int i = 0; i < focus; ++i)
            QVERIFY2(heard[std::size_t(i)].object != boxes.edit ||
                         (heard[std::size_t(i)].type != QAccessible::TextCaretMoved &&
                          heard[std::size_t(i)].type != QAccessible::TextSelectionChanged),
                     "the caret or the selection told before the focus");
    }

    // Text typed at once after Tab, before the selection had its turn, replaces the value all
    // the same, also one wider than the box; the late selection then leaves it alone.
    void fastTypingAfterTabReplacesTheValue_data() {
        QTest::addColumn<bool>("combo");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("typed");
        QTest::newRow("one digit") << false << "3"
                                   << "7";
        QTest::newRow("wider than the box") << false << "255"
                                            << "4";
        QTest::newRow("combo box") << true << "Nothing"
                                   << "Bow";
    }
    void fastTypingAfterTabReplacesTheValue() {
        QFETCH(bool, combo);
        QFETCH(QString, value);
        QFETCH(QString, typed);
        TwoBoxes boxes(value, combo);
        QVERIFY(QTest::qWaitForWindowActive(&boxes.window));
        boxes.before->setFocus();
        QTRY_VERIFY(boxes.before->hasFocus());
        QTest::keyClick(boxes.before, Qt::Key_Tab);  // no turn of the event loop in between
        QTest::keyClicks(boxes.box, typed);
        QCOMPARE(boxes.edit->text(), typed);
        QCoreApplication::processEvents();
        QCOMPARE(boxes.edit->text(), typed);
        QVERIFY(!boxes.edit->hasSelectedText());
        if (combo) return;
        // Typing on, the one-character limit holds as ever.
        QTest::keyClicks(boxes.box, "9");
        QCOMPARE(boxes.edit->text(), typed);
    }

    // The whole value is one run of text, so Orca reads it with the box's name; a value wider
    // than the box is told whole, and its tooltip is not told again as a description.
    void numberBoxTellsItsWholeValue() {
        TwoBoxes boxes("255");
        boxes.box->setAccessibleName("Shield Level");
        QVERIFY(QTest::qWaitForWindowExposed(&boxes.window));
        QCOMPARE(boxes.box->toolTip(), QString("255"));
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(boxes.box);
        QCOMPARE(box->role(), QAccessible::EditableText);
        QCOMPARE(box->text(QAccessible::Name), QString("Shield Level"));
        QCOMPARE(box->text(QAccessible::Value), QString("255"));
        QCOMPARE(box->text(QAccessible::Description), QString());
        QVERIFY(box->state().editable && box->state().focusable);
        QAccessibleTextInterface* text = box->textInterface();
        QVERIFY(text && box->editableTextInterface());
        QCOMPARE(text->characterCount(), 3);
        QCOMPARE(text->text(0, 3), QString("255"));
        for (int offset : {0, 2}) {
            int start = -1, end = -1;
            text->attributes(offset, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, 3));
        }
        text->setSelection(0, 1, 3);
        QCOMPARE(boxes.edit->selectedText(), QString("55"));
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 3));
    }

    void reloadAnnouncementNamesTheChangedFields_data() {
        QTest::addColumn<SavedFieldBytes>("kept");
        QTest::addColumn<SavedFieldBytes>("now");
        QTest::addColumn<QString>("said");
        using enum Control;
        const SavedFieldBytes kept = savedFields({{txtSword, 3}, {txtShield, 1}, {cmbA, 6}});
        QTest::newRow("two levels")
            << kept << savedFields({{txtSword, 7}, {txtShield, 2}, {cmbA, 6}})
            << "castle.st0 reloaded: Sword Level 7, Shield Level 2";
        QTest::newRow("texts as shown")
            << kept
            << savedFields(
                   {{txtSword, 3}, {txtShield, 1}, {cmbA, 5}, {cmbTunic, 2}, {Combo1_3, 47}})
            << "castle.st0 reloaded: A Button Slot Bow, Tunic Blue Tunic, Position 4 47";
        QTest::newRow("the ending switch alone")
            << kept << savedFields({{txtSword, 3}, {txtShield, 1}, {cmbA, 6}}, kEndingOn)
            << "castle.st0 reloaded";
        QTest::newRow("eight at most")
            << savedFields({})
            << savedFields({{cmbA, 1},
                            {cmbB, 1},
                            {txtSword, 1},
                            {txtShield, 1},
                            {txtBracelet, 1},
                            {cmbTunic, 1},
                            {txtSmallKeys, 1},
                            {Combo1_0, 1},
                            {Combo1_1, 1},
                            {cmbTrade, 1}})
            << "castle.st0 reloaded: A Button Slot Sword, B Button Slot Sword, Sword Level 1, "
               "Shield Level 1, Bracelet Level 1, Tunic Red Tunic, Small Keys 1, Position 1 "
               "Sword, and 2 more";
    }
    void reloadAnnouncementNamesTheChangedFields() {
        QFETCH(SavedFieldBytes, kept);
        QFETCH(SavedFieldBytes, now);
        QFETCH(QString, said);
        QCOMPARE(reloadAnnouncement("castle.st0", kept, now), said);
    }

    // Each announcement shows a notification anew, with the text as its name, a moment later
    // (after the events of the change it tells of), and takes neither the focus nor any room in
    // the window.
    void anAnnouncementIsANotificationShown() {
        TwoBoxes boxes("3");
        QVERIFY(QTest::qWaitForWindowActive(&boxes.window));
        boxes.box->setFocus();
        const QRect before = boxes.window.childrenRect();
        announce(boxes.window, "castle.st0 reloaded: Sword Level 7");
        announce(boxes.window, "castle.st0 reloaded: Sword Level 7");
        QTRY_COMPARE(announcements(), QStringList(2, "castle.st0 reloaded: Sword Level 7"));
        QVERIFY(boxes.box->hasFocus());
        QCOMPARE(boxes.window.childrenRect(), before);
        QCOMPARE(boxes.window.findChildren<QWidget*>("announcement").size(), 1);
    }

    // The main window announces a quiet reload with what changed, and the "(changed on disk)"
    // flag once, when it appears.
    void theMainWindowAnnouncesItsOwnChanges() {
        QTemporaryDir dir;
        const QString file = dir.filePath("castle.st0");
        const int sword = int(facts::offsetOf("SwordLevel"));
        const int shield = int(facts::offsetOf("ShieldLevel"));
        const QByteArray loaded = with(patternState(), {{sword, 1}, {shield, 1}});
        writeFile(file, loaded);
        ScriptedDialogs dialogs;
        dialogs.chosenFiles.push_back(file);
        MainWindow window(dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.mnuLoad_Click();
        QVERIFY(announcements().isEmpty());  // an Open is the user's own doing

        writeFile(file, with(loaded, {{sword, 7}, {shield, 2}}));
        QTRY_COMPARE(announcements(),
                     QStringList{"castle.st0 reloaded: Sword Level 7, Shield Level 2"});

        heard.clear();
        typeInto(window.findChild<QComboBox*>("cmbA"), "Bow");
        writeFile(file, with(loaded, {{sword, 6}}));
        QTRY_COMPARE(announcements(), QStringList{"castle.st0 changed on disk; your edits stay"});
        writeFile(file, with(loaded, {{sword, 5}}));  // flagged already: nothing new to hear
        QTest::qWait(2500);
        QCOMPARE(announcements().size(), 1);
        QVERIFY(dialogs.messages.empty());
    }
};

MORVANE_TEST_MAIN(ScreenReaderEventsTest)
#include "screen_reader_events_test.moc"
