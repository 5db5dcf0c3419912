// SPDX-License-Identifier: MIT
// The editor end to end through its real windows: open, edit, toggle, save, and every
// failure reported without losing the user's work.

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "facts/state_facts.hpp"
#include "support/recording_calls.hpp"
#include "support/unopenable_files.hpp"
#include "window_test_support.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane;
using namespace morvane::ui;

namespace {

// Offsets the tests look at.
const int kBButton = int(facts::offsetOf("BButtonItem")),
          kAButton = int(facts::offsetOf("AButtonItem")),
          kSlot1 = int(facts::offsetOf("InventorySlot1")),
          kSlot3 = int(facts::offsetOf("InventorySlot3")),
          kSlot5 = int(facts::offsetOf("InventorySlot5")),
          kFlippers = int(facts::offsetOf("Flippers")), kTrade = int(facts::offsetOf("TradeItem")),
          kSword = int(facts::offsetOf("SwordLevel")),
          kShield = int(facts::offsetOf("ShieldLevel")), kEnding = int(facts::kEndingSwitchOffset),
          kKeys = int(facts::offsetOf("DungeonSmallKeys")),
          kTunic = int(facts::offsetOf("TunicColor")), kMap = int(facts::offsetOf("DungeonMap"));
constexpr int kBetweenFields = 0x9D83;  // between SecretShells and TailKey: no field

// The system's text for an error number, as messages end with it.
QString systemError(int error) { return QString::fromUtf8(std::strerror(error)); }

// Copies the pattern state and overwrites only the listed offsets. Each value is cut to one byte,
// so 255 is stored as 0xFF. When an offset is listed twice, the later pair wins. Every offset must
// lie inside the pattern state.
QByteArray stateWith(std::initializer_list<std::pair<int, int>> bytes) {
    QByteArray state = patternState();
    for (const auto& [offset, value] : bytes) state[offset] = static_cast<char>(value);
    return state;
}

// Runs `action` once the next modal window is up. A window the action leaves open (its check
// failed, or the way of closing it did not work) is closed later so the run goes on, and
// counts as a failure of the test.
bool modalLeftOpen = false;
// Held as QPointer so that a guard which already fired and freed itself through deleteLater reads
// as null, and is not freed twice in modalsClosedInTime.
QList<QPointer<QTimer>> modalGuards;

// Must be called before the call that opens the modal window, because that call blocks in the
// window's own event loop until the window closes. The queued action only runs from inside that
// loop.
void whenModal(std::function<void(QWidget*)> action) {
    // A zero-delay single shot runs on a later turn of the event loop. At that point the blocking
    // call has already entered the modal window's loop.
    QTimer::singleShot(0, [action] {
        QWidget* modal = nullptr;
        // Polls until a modal window is active. If none comes up, the failure returns from this
        // lambda only, and the action is skipped.
        QTRY_VERIFY(modal = QApplication::activeModalWidget());
        action(modal);
    });
    // Parented to the application rather than to the test's window, so it lives past the window's
    // reset. It fires once, 5000 ms after the action was queued.
    auto* guard = new QTimer(qApp);
    guard->setSingleShot(true);
    // The guard closes whichever modal window is still active when it fires. That makes the
    // blocked call return, so the run goes on while the flag records the failure.
    QObject::connect(guard, &QTimer::timeout, [guard] {
        if (QWidget* stuck = QApplication::activeModalWidget()) {
            modalLeftOpen = true;
            stuck->close();
        }
        // Uses deleteLater because the timer is still inside its own timeout slot. The guarding
        // QPointer turns null once the deletion happens.
        guard->deleteLater();
    });
    guard->start(5000);
    modalGuards << guard;
}

// Stops the guards of a finished test; false when one of them had to close a window.
bool modalsClosedInTime() {
    // Frees the guards that have not fired yet, so none of them can close a window that belongs to
    // the next test. Guards that already fired and were freed are null here, and deleting null
    // does nothing.
    for (const QPointer<QTimer>& guard : modalGuards) delete guard.data();
    modalGuards.clear();
    // Returns the flag and clears it in one step, so one test's stuck window is not counted again
    // against later tests.
    return !std::exchange(modalLeftOpen, false);
}

}  // namespace

// Each test slot gets a fresh, shown main window with scripted dialogs from init. Tests that need
// to inject file errors swap in a window that is built on recorded calls. cleanup then tears
// everything down and fails the test if any modal window had to be closed by force.
class EditorCommandsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Answers queued in its lists (chosen files, yes/no answers, save-changes and file-changed
    // answers) are used by the window's dialogs. An empty list of chosen files acts as Cancel.
    // Every message is kept for the checks.
    ScriptedDialogs dialogs;
    // Empty unless a test calls useRecordedCalls. It is reset after the window in cleanup, because
    // the window was built on its calls.
    std::optional<test::RecordingCalls> recording;
    std::unique_ptr<MainWindow> window;

    // A fresh window whose file calls go through the recording fake; arm its log to fail them.
    test::CallLog& useRecordedCalls() {
        window.reset();
        recording.emplace();
        window = std::make_unique<MainWindow>(dialogs, recording->calls());
        return recording->log;
    }

    // The temporary folder, and so every file named here, lives as long as the test object.
    QString path(const QString& name) const { return dir.filePath(name); }
    // findChild searches the whole widget tree by object name. It gives null when no widget has
    // that name or the widget is of another type.
    template <typename T = QWidget>
    T* control(const char* name) {
        return window->findChild<T*>(name);
    }
    // Tries the combo box first, then the line edit. A name that matches neither dereferences
    // null, so use it only for controls that exist.
    QString text(const char* name) {
        if (auto* combo = control<QComboBox>(name)) return combo->currentText();
        return control<QLineEdit>(name)->text();
    }
    // The main window keeps a single item editor. itemEditorIsOneWindowThatOnlyHides checks that
    // the same pointer comes back after the editor is closed.
    ItemEditorWindow* items() { return window->itemEditor(); }
    // A box of the item editor, found as the user sees it: by its name.
    QComboBox* itemBox(const char* name) { return items()->findChild<QComboBox*>(name); }
    // Queues the file as the open dialog's answer before the menu command runs. Without that
    // entry, the command sees Cancel.
    void open(const QString& file) {
        dialogs.chosenFiles.push_back(file);
        window->mnuLoad_Click();
    }
    // Gives an empty message when nothing was reported, so comparisons fail as a mismatch instead
    // of reading past an empty list.
    ScriptedDialogs::Message lastMessage() {
        return dialogs.messages.empty() ? ScriptedDialogs::Message{} : dialogs.messages.back();
    }

private slots:
    // Resets the dialogs so queued answers and messages cannot pass from one test to the next. The
    // window must be active so that the simulated mouse and key clicks reach it.
    void init() {
        dialogs = ScriptedDialogs{};
        window = std::make_unique<MainWindow>(dialogs);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // The window is freed before the recording it may use. The guard check runs last, so a window
    // closed by force fails the test that left it open.
    void cleanup() {
        window.reset();
        recording.reset();
        QVERIFY2(modalsClosedInTime(), "a modal window stayed open until the test closed it");
    }

    // Before anything is opened: 3 of the 14 heart pictures show, the rupee label reads "- 0", the
    // ending switch reads OFF, and the item boxes show "Nothing".
    void startsWithThreeHeartsAndNoState() {
        for (int i = 0; i < 14; ++i)
            QCOMPARE(control(qPrintable(QString("picHeart(%1)").arg(i)))->isVisible(), i < 3);
        QVERIFY(items() && !items()->isVisible());
        QVERIFY(!window->document().isOpen());
        QCOMPARE(control<QLabel>("Label4")->text(), QString("- 0"));
        QCOMPARE(control<QPushButton>("Command1")->text(), QString("OFF"));
        QCOMPARE(text("cmbA"), QString("Nothing"));
        QCOMPARE(items()->text(Control::cmbTrade), QString("Nothing"));
    }

    // The first Load finds no chosen file and so counts as Cancel: the dialog ran once and nothing
    // is open. Save then only informs the user, with no failure.
    void saveOrCancelBeforeAnyOpenDoesNothing() {
        window->mnuLoad_Click();  // Cancel first thing
        QCOMPARE(dialogs.dialogRuns, 1);
        window->mnuSave_Click();
        QCOMPARE(lastMessage().title, QString("Load First"));
        QCOMPARE(lastMessage().text, QString("Load a State First"));
        QCOMPARE(lastMessage().kind, QString("inform"));
        QVERIFY(!window->document().isOpen());
        QCOMPARE(text("cmbA"), QString("Nothing"));
    }

    // Known codes show as names, for example 6 as "Hookshot". A code with no name shows as its
    // number, as 255 in the B box and 14 in the fifth slot, which is Combo1(4) since the slots
    // count from 0.
    void openShowsNamesAndNumbers() {
        writeFile(path("a.st0"), stateWith({{kAButton, 6},
                                            {kBButton, 255},
                                            {kSword, 12},
                                            {kKeys, 0},
                                            {kTunic, 1},
                                            {kSlot5, 14},
                                            {kTrade, 8}}));
        open(path("a.st0"));
        QCOMPARE(text("cmbA"), QString("Hookshot"));
        QCOMPARE(text("cmbB"), QString("255"));
        QCOMPARE(text("txtSword"), QString("12"));
        QCOMPARE(text("txtSmallKeys"), QString("0"));
        QCOMPARE(text("cmbTunic"), QString("Red Tunic"));
        QCOMPARE(itemBox("Combo1(4)")->currentText(), QString("14"));
        QCOMPARE(items()->text(Control::cmbTrade), QString("Hibicus"));
        QCOMPARE(window->document().path(), QFile::encodeName(path("a.st0")));
        QVERIFY(!items()->isVisible());  // filled while hidden
    }

    // Long names and wide numbers show from their start after a load and after the read-back
    // of a save, also in the box that has the focus; the whole number is the box's tooltip.
    void longValuesShowFromTheirStart() {
        // Code 3 shows as "Power Bracelet" in both the A box and the first slot. Saving reads the
        // file back into the boxes, and the cursor must return to 0 even in the focused box.
        writeFile(path("long.st0"), stateWith({{kAButton, 3}, {kSlot1, 3}, {kSword, 255}}));
        open(path("long.st0"));
        control<QComboBox>("cmbA")->setFocus();
        window->mnuSave_Click();
        QCOMPARE(lastMessage().title, QString("File Saved"));
        for (QComboBox* box : {control<QComboBox>("cmbA"), itemBox("Combo1(0)")}) {
            QCOMPARE(box->currentText(), QString("Power Bracelet"));
            QVERIFY2(box->lineEdit()->cursorPosition() == 0, qPrintable(box->objectName()));
        }
        auto* sword = control<QLineEdit>("txtSword");
        QCOMPARE(sword->text(), QString("255"));
        QCOMPARE(sword->cursorPosition(), 0);
        QCOMPARE(sword->toolTip(), QString("255"));
    }

    // Edits are made in the main window and in the modal item editor, then saved. The bytes
    // written must be exactly the original with the six changed fields.
    void editInBothWindowsThenSave() {
        const QByteArray original = stateWith({{kAButton, 0}, {kSword, 12}, {kTunic, 0}});
        writeFile(path("game.st1"), original);
        open(path("game.st1"));

        // typeInto comes from the support header; the text typed here is a name that the save
        // turns into its code.
        typeInto(control("cmbA"), "Sword");
        typeInto(control("txtShield"), "2");
        QTest::mouseClick(control<QCheckBox>("chkFlippers"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(control<QPushButton>("Command1")->text(), QString("ON"));
        // Registered before mnuItem_Click, because that call blocks while the editor is modal.
        // Escape closes the editor and keeps what was typed.
        whenModal([this](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(items()));
            typeInto(itemBox("Combo1(2)"), "Boots");
            typeInto(itemBox("cmbTrade"), "200");
            // Pressing Escape is one way the editor closes; itemEditorIsOneWindowThatOnlyHides
            // checks the close button, and both keep the edits.
            QTest::keyClick(items(), Qt::Key_Escape);
        });
        window->mnuItem_Click();
        QVERIFY(!items()->isVisible());

        window->mnuSave_Click();
        QCOMPARE(lastMessage().title, QString("File Saved"));
        QCOMPARE(lastMessage().text, QString("File Saved Successfully!"));

        // Every byte other than the six below must match the original. A stray write anywhere in
        // the file would fail this comparison.
        QByteArray expected = original;
        expected[kAButton] = 1;
        expected[kShield] = 2;
        expected[kSlot3] = 8;  // Boots
        expected[kTrade] = static_cast<char>(200);
        expected[kFlippers] = 1;
        expected[kEnding] = facts::kEndingOn;
        QCOMPARE(readFile(path("game.st1")), expected);

        // The controls show names again, and the toggles are as the user left them.
        QCOMPARE(text("cmbA"), QString("Sword"));
        QCOMPARE(items()->text(Control::Combo1_2), QString("Boots"));
        QCOMPARE(itemBox("cmbTrade")->currentText(), QString("200"));
        QVERIFY(control<QCheckBox>("chkFlippers")->isChecked());
        QCOMPARE(control<QPushButton>("Command1")->text(), QString("ON"));
    }

    // Even with no edits, a save writes the ending switch. The button shows OFF, so the byte
    // becomes kEndingOff; every other byte must be unchanged.
    void saveRightAfterOpenChangesOnlyTheEndingSwitch() {
        const QByteArray original = patternState();
        writeFile(path("same.st2"), original);
        open(path("same.st2"));
        window->mnuSave_Click();
        QByteArray expected = original;
        expected[kEnding] = facts::kEndingOff;
        QCOMPARE(readFile(path("same.st2")), expected);
    }

    // Cancel in the open dialog changes nothing and reads nothing, after a load as before one,
    // even when the file in use is gone by then.
    void cancelInOpenChangesNothingAndReadsNothing_data() {
        // Each row runs the test once: with the file still in place, and with it deleted before
        // Cancel.
        QTest::addColumn<bool>("removed");
        QTest::newRow("file there") << false;
        QTest::newRow("file removed") << true;
    }
    // Counting the recorded calls proves that Cancel touches no file. The unchanged boxes and the
    // "*" in the title show the edits were kept.
    void cancelInOpenChangesNothingAndReadsNothing() {
        QFETCH(bool, removed);
        test::CallLog& log = useRecordedCalls();
        writeFile(path("a.st0"), stateWith({{kAButton, 5}}));
        open(path("a.st0"));
        typeInto(control("cmbA"), "Wand");
        QTest::mouseClick(control<QCheckBox>("chkMap"), Qt::LeftButton);
        // Removing the file before Cancel checks that nothing reads it again when the user only
        // cancels.
        if (removed) QVERIFY(QFile::remove(path("a.st0")));
        // Cleared so that any message raised by Cancel would show up in the emptiness check below.
        dialogs.messages.clear();
        const std::size_t callsBefore = log.calls.size();

        window->mnuLoad_Click();  // Cancel
        QCOMPARE(dialogs.dialogRuns, 2);
        // The open dialog starts on the file in use, even when that file has been deleted.
        QCOMPARE(dialogs.startedOn.back(), path("a.st0"));  // it started on the file in use
        QCOMPARE(log.calls.size(), callsBefore);
        QVERIFY(dialogs.messages.empty());
        QCOMPARE(text("cmbA"), QString("Wand"));
        QVERIFY(control<QCheckBox>("chkMap")->isChecked());
        QCOMPARE(shownTitle(&*window), QString::fromUtf8("a.st0* \u2014 Morvane"));  // edits kept
        QCOMPARE(window->document().path(), QFile::encodeName(path("a.st0")));
    }

    // After a discarded switch from a to b, the value boxes hold b's values. The option boxes and
    // the ending switch keep the user's settings, and the save writes them into b.
    void openAThenBThenSaveWritesBWithTheOptionsKept() {
        const QByteArray a = stateWith({{kAButton, 2}});
        const QByteArray b = stateWith({{kAButton, 3}});
        writeFile(path("a.st0"), a);
        writeFile(path("b.st0"), b);
        open(path("a.st0"));
        QTest::mouseClick(control<QCheckBox>("chkFlippers"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        // A grayed box writes nothing, so b's map byte is kept as it was. It is still listed among
        // the changes that will be lost.
        control<QCheckBox>("chkMap")->setCheckState(Qt::PartiallyChecked);  // grayed writes nothing
        // Answers the save-changes question that opening b raises while a has edits. Discard
        // leaves a's file exactly as it was.
        dialogs.saveChangesAnswers = {SaveChangesAnswer::Discard};
        open(path("b.st0"));
        QCOMPARE(lastMessage().kind, QString("save changes"));
        QCOMPARE(
            lastMessage().text,
            QString(
                "Save changes to \"a.st0\" before opening \"b.st0\"?\n\n"
                "Your changes to See Ending Sequence, Have Flippers and Have Map will be lost."));
        QCOMPARE(readFile(path("a.st0")), a);
        QCOMPARE(text("cmbA"), QString("Power Bracelet"));
        QVERIFY(control<QCheckBox>("chkFlippers")->isChecked());
        QCOMPARE(control<QPushButton>("Command1")->text(), QString("ON"));

        window->mnuSave_Click();
        QCOMPARE(lastMessage().text, QString("File Saved Successfully!"));
        QCOMPARE(readFile(path("a.st0")), a);
        QCOMPARE(readFile(path("b.st0")).at(kFlippers), char(1));
        QCOMPARE(readFile(path("b.st0")).at(kEnding), char(1));
        QCOMPARE(readFile(path("b.st0")).at(kMap), b.at(kMap));
    }

    // The editor is edited, closed with the close button, and shown again. The typed "Feather"
    // must still be there and the editor must be the same object. The save then writes its code,
    // 10, to the first slot.
    void itemEditorIsOneWindowThatOnlyHides() {
        writeFile(path("a.st0"), patternState());
        open(path("a.st0"));
        ItemEditorWindow* first = items();
        whenModal([this](QWidget*) {
            typeInto(itemBox("Combo1(0)"), "Feather");
            items()->close();  // the close button
        });
        window->mnuItem_Click();
        whenModal([this](QWidget* modal) {
            QCOMPARE(items()->text(Control::Combo1_0), QString("Feather"));
            modal->close();
        });
        window->mnuItem_Click();
        QCOMPARE(items(), first);
        window->mnuSave_Click();
        QCOMPARE(readFile(path("a.st0")).at(kSlot1), char(10));
    }

    // Runs on the fresh window from init, with no file open. Ticking hearts shows all 14 pictures,
    // and Space unticks it back to 3. Rupees flip the label between "- 999" and "- 0".
    void toggles() {
        auto* hearts = control<QCheckBox>("chkHearts");
        QTest::mouseClick(hearts, Qt::LeftButton);
        for (int i = 0; i < 14; ++i)
            QVERIFY(control(qPrintable(QString("picHeart(%1)").arg(i)))->isVisible());
        hearts->setFocus();
        QTest::keyClick(hearts, Qt::Key_Space);  // the keyboard toggles the same way
        for (int i = 0; i < 14; ++i)
            QCOMPARE(control(qPrintable(QString("picHeart(%1)").arg(i)))->isVisible(), i < 3);

        auto* rupees = control<QCheckBox>("chkRupees");
        QTest::mouseClick(rupees, Qt::LeftButton);
        QCOMPARE(control<QLabel>("Label4")->text(), QString("- 999"));
        QTest::mouseClick(rupees, Qt::LeftButton);
        QCOMPARE(control<QLabel>("Label4")->text(), QString("- 0"));

        auto* ending = control<QPushButton>("Command1");
        QTest::mouseClick(ending, Qt::LeftButton);
        QCOMPARE(ending->text(), QString("ON"));
        QTest::mouseClick(ending, Qt::LeftButton);
        QCOMPARE(ending->text(), QString("OFF"));
    }

    // Only ticking asks the question; unticking asks nothing. Answering no keeps the tick with no
    // walkthrough. Answering yes shows the Form4 window, then the credit message.
    void goldenLeavesAskEveryTimeTheyAreTicked() {
        auto* leaves = control<QCheckBox>("chkLeaves");
        dialogs.answers = {false};
        QTest::mouseClick(leaves, Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), size_t(1));
        QCOMPARE(lastMessage().kind, QString("ask"));
        QCOMPARE(lastMessage().title, QString("Slime Key Info"));
        QCOMPARE(lastMessage().text,
                 QString("You will only get the Slime Key after you have given Richard the Five "
                         "Golden Leaves.\n"
                         "Would you like to read a little walkthrough snipplet on how to get it?"));
        QVERIFY(leaves->isChecked());

        QTest::mouseClick(leaves, Qt::LeftButton);  // unticking asks nothing
        QCOMPARE(dialogs.messages.size(), size_t(1));
        QVERIFY(!leaves->isChecked());

        dialogs.answers = {true};
        bool walkthroughShown = false;
        // Registered before the click, since the click blocks while Form4 is modal. Escape closes
        // it, and the credit message follows.
        whenModal([&](QWidget* modal) {
            walkthroughShown = modal->objectName() == "Form4";
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QTest::mouseClick(leaves, Qt::LeftButton);
        QVERIFY(walkthroughShown);
        QCOMPARE(lastMessage().title, QString("Giving Credit"));
        QCOMPARE(lastMessage().kind, QString("inform"));
        QVERIFY(leaves->isChecked());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void everyWayOfClosingTheWalkthroughCredits_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("close button or Alt+F4") << false;
        QTest::newRow("Esc") << true;
    }
    // Whether Form4 is closed by Escape or by close(), the same credit message must follow.
    void everyWayOfClosingTheWalkthroughCredits() {
        QFETCH(bool, byEscape);
        dialogs.answers = {true};
        QWidget* walkthrough = nullptr;
        whenModal([&](QWidget* modal) {
            walkthrough = modal;
            if (byEscape) QTest::keyClick(modal, Qt::Key_Escape);
            else modal->close();  // what the close button and Alt+F4 ask for
        });
        QTest::mouseClick(control<QCheckBox>("chkLeaves"), Qt::LeftButton);
        QVERIFY(walkthrough);
        QCOMPARE(lastMessage().title, QString("Giving Credit"));
        QCOMPARE(
            lastMessage().text,
            QString("This snippet was taken from the Tavrel FAQ by Odile Marchetti on the game "
                    "FAQ site www.questguides.example.net."));
    }

    // Form3 is shown twice: first closed by its own Command1 button, then by close(). Afterwards
    // no Form3 remains under the main window, so each About builds a new one that goes away when
    // closed.
    void aboutIsFreshEachTime() {
        QStringList shown;
        for (int i = 0; i < 2; ++i) {
            // Capturing i by reference works because the lambda runs inside mnuAbout_Click, while
            // i still holds this pass's value.
            whenModal([&](QWidget* modal) {
                shown << modal->objectName();
                if (i == 0)
                    QTest::mouseClick(modal->findChild<QPushButton*>("Command1"), Qt::LeftButton);
                else modal->close();  // the close button
            });
            window->mnuAbout_Click();
        }
        QCOMPARE(shown, QStringList({"Form3", "Form3"}));
        QVERIFY(!window->findChild<QDialog*>("Form3"));  // discarded when closed
    }

    // With nothing edited (an edit typed back counts as none), closing and Exit end the program
    // at once, asking nothing and writing nothing.
    void closingOrExitWithNothingEditedEndsTheProgramAtOnce_data() {
        QTest::addColumn<bool>("byExit");
        QTest::newRow("close button") << false;
        QTest::newRow("Exit, after the item editor was shown") << true;
    }
    // Typing the loaded name back clears the modified state. After that, closing or Exit must quit
    // the event loop with code 0, raise no message and leave the file's bytes as they were.
    void closingOrExitWithNothingEditedEndsTheProgramAtOnce() {
        QFETCH(bool, byExit);
        const QByteArray original = patternState();
        writeFile(path("a.st0"), original);
        open(path("a.st0"));
        const QString loaded = text("cmbA");
        typeInto(control("cmbA"), "Bow");
        QVERIFY(window->isWindowModified());
        typeInto(control("cmbA"), loaded);
        QVERIFY(!window->isWindowModified());
        if (byExit) {
            whenModal([this](QWidget*) { QTest::keyClick(items(), Qt::Key_Escape); });
            window->mnuItem_Click();
        }
        const auto messages = dialogs.messages.size();
        // Queued so that the close happens inside QApplication::exec below. The [&] captures stay
        // valid because exec returns before this scope ends.
        QTimer::singleShot(0, [&] { byExit ? window->mnuExit_Click() : void(window->close()); });
        QTimer stopper;
        // If the program is still running after 5000 ms, exec returns 1, and the comparison fails
        // instead of hanging.
        stopper.callOnTimeout([] { QApplication::exit(1); });  // the program went on running
        stopper.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(dialogs.messages.size(), messages);  // nothing asked
        QCOMPARE(readFile(path("a.st0")), original);
    }

    // Each row names a file that cannot be opened, with the expected message. The message's %1 is
    // filled with the file's full path.
    void failedOpenChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");  // %1: the path
        for (const auto& file : test::unopenableFiles())
            QTest::newRow(file.row) << QString(file.name) << file.message;
    }
    // A failed open after answering Discard keeps good.st0 loaded, with 9 showing as "Ocarina" and
    // the typed text still there. Both the next Open and the next Save keep using good.st0.
    void failedOpenChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY(test::makeUnopenableFiles(dir.path()));
        writeFile(path("good.st0"), stateWith({{kAButton, 9}}));
        open(path("good.st0"));
        typeInto(control("cmbB"), "typed");

        dialogs.saveChangesAnswers = {SaveChangesAnswer::Discard};
        open(path(name));
        QCOMPARE(lastMessage().kind, QString("failure"));
        QCOMPARE(lastMessage().title, QString("Open Failed"));
        QCOMPARE(lastMessage().text, message.arg(path(name)));
        QCOMPARE(text("cmbA"), QString("Ocarina"));
        QCOMPARE(text("cmbB"), QString("typed"));
        QCOMPARE(window->document().path(), QFile::encodeName(path("good.st0")));
        QVERIFY(!QFile::exists(path("missing.st0")));
        // The next Open starts on the last file that loaded.
        window->mnuLoad_Click();  // Cancel
        QCOMPARE(dialogs.startedOn.back(), path("good.st0"));

        window->mnuSave_Click();  // a later save still writes into the file that loaded
        QCOMPARE(lastMessage().title, QString("File Saved"));
        QCOMPARE(readFile(path("good.st0")).at(kBButton), char(0));  // "typed" reads as 0
        QVERIFY(!QFile::exists(path("missing.st0")));
    }

    // 300 does not fit in a byte, so the save stops before writing anything. "Position 5" names
    // Combo1(4). The boxes keep showing names and the typed value, not codes.
    void valueThatDoesNotFitSavesNothing() {
        const QByteArray original = patternState();
        writeFile(path("a.st0"), original);
        open(path("a.st0"));
        typeInto(control("cmbA"), "Power Bracelet");
        typeInto(itemBox("Combo1(4)"), "300");
        window->mnuSave_Click();
        QCOMPARE(lastMessage().kind, QString("failure"));
        QCOMPARE(lastMessage().title, QString("Save Failed"));
        QCOMPARE(lastMessage().text, QString("Position 5: \"300\" is not a value from 0 to 255"));
        QCOMPARE(readFile(path("a.st0")), original);
        QCOMPARE(text("cmbA"), QString("Power Bracelet"));  // no codes left in the boxes
        QCOMPARE(items()->text(Control::Combo1_4), QString("300"));
    }

    // A message quotes 40 characters of a long value at most, so its box stays narrow.
    void aLongValueIsQuotedShortened() {
        // 5000 nines are quoted as 39 digits plus an ellipsis, which makes 40 characters. The same
        // text is then shown in a real message box, whose width must stay at most 600 pixels.
        writeFile(path("a.st0"), patternState());
        open(path("a.st0"));
        control<QLineEdit>("txtSword")->setText(QString(5000, '9'));
        window->mnuSave_Click();
        QCOMPARE(lastMessage().title, QString("Save Failed"));
        QCOMPARE(lastMessage().text,
                 "Sword Level: \"" + QString(39, '9') + "\u2026\" is not a value from 0 to 255");

        QtUserDialogs real;
        int width = 0;
        whenModal([&width](QWidget* box) {
            width = box->width();
            box->close();
        });
        real.reportFailure(window.get(), lastMessage().title, lastMessage().text);
        QVERIFY2(width <= 600, qPrintable(QString("the box is %1 pixels wide").arg(width)));
    }

    // failingWrite counts from 1 among the writes of the failing save only. 0 leaves every write
    // working, so the flush row checks an fsync error after a write that succeeded.
    void injectedWriteAndFlushFailuresAreReported_data() {
        QTest::addColumn<int>("failingWrite");  // counted from 1; 0: none
        QTest::addColumn<bool>("flush");
        QTest::addColumn<QString>("message");  // %1: the path
        QTest::addColumn<bool>("swordWritten");
        QTest::newRow("the write")
            << 1 << false << "Cannot write \"%1\": " + systemError(ENOSPC) << false;
        QTest::newRow("flush") << 0 << true << "Cannot flush \"%1\": " + systemError(EIO) << true;
    }
    // A first save is made before any failure is armed, so the session's backup is already made
    // when the second save's writes are counted. If the write fails, the file keeps the first
    // save's bytes. If the flush fails, the new A, sword and ending bytes stand.
    void injectedWriteAndFlushFailuresAreReported() {
        QFETCH(int, failingWrite);
        QFETCH(bool, flush);
        QFETCH(QString, message);
        QFETCH(bool, swordWritten);
        test::CallLog& calls = useRecordedCalls();
        const QByteArray original = stateWith({{kSword, 1}});
        writeFile(path("a.st0"), original);
        open(path("a.st0"));
        window->mnuSave_Click();  // the session's first save keeps the backup beforehand
        QCOMPARE(lastMessage().title, QString("File Saved"));
        typeInto(control("cmbA"), "Bombs");
        typeInto(control("txtSword"), "5");
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);  // ON
        // Adds the number of writes already made, so the failure lands on the chosen write of the
        // next save. For example, with 3 writes made and failingWrite 1, the fourth write fails.
        calls.failPwriteNumber =
            failingWrite == 0 ? 0 : int(calls.pwriteSizes.size()) + failingWrite;
        if (flush) calls.fsyncErrno = EIO;
        window->mnuSave_Click();
        QCOMPARE(lastMessage().title, QString("Save Failed"));
        QCOMPARE(lastMessage().text, message.arg(path("a.st0")));
        QCOMPARE(text("cmbA"), QString("Bombs"));
        // All the bytes go in one write: when it fails none is written; a failed flush comes
        // after the write, which stands.
        const QByteArray after = readFile(path("a.st0"));
        QCOMPARE(after.at(kAButton), swordWritten ? char(2) : original.at(kAButton));
        QCOMPARE(after.at(kSword), swordWritten ? char(5) : char(1));
        QCOMPARE(after.at(kEnding), swordWritten ? char(0x01) : char(0x0B));
    }

    // Every read-only open fails with EACCES, so the load reports the system's text for that error
    // and no document is opened.
    void unreadableFileFailsToOpen() {
        test::CallLog& calls = useRecordedCalls();
        writeFile(path("locked.st0"), patternState());
        calls.readOnlyOpenErrno = EACCES;
        open(path("locked.st0"));
        QCOMPARE(lastMessage().title, QString("Open Failed"));
        QCOMPARE(lastMessage().text,
                 "Cannot open \"" + path("locked.st0") + "\": " + systemError(EACCES));
        QVERIFY(!window->document().isOpen());
    }

    // The read-only open still works for the check before writing and fails only after a write.
    // The save's bytes reach the file, with 5 for "Bow", but the failed read-back is reported as a
    // failed save, and the box keeps the typed name.
    void aFailedReadBackIsNoSuccess() {
        test::CallLog& calls = useRecordedCalls();
        writeFile(path("a.st0"), patternState());
        open(path("a.st0"));
        typeInto(control("cmbA"), "Bow");
        calls.readOnlyOpenErrno = EACCES;
        calls.readOnlyOpenFailsAfterAWrite = true;  // the check before the writes still reads
        window->mnuSave_Click();
        QCOMPARE(lastMessage().title, QString("Save Failed"));
        QCOMPARE(lastMessage().text,
                 "The file was saved, but reading it back failed: Cannot open \"" + path("a.st0") +
                     "\": " + systemError(EACCES));
        QCOMPARE(readFile(path("a.st0")).at(kAButton), char(5));
        QCOMPARE(text("cmbA"), QString("Bow"));
    }

    // Even answered Save, a save makes no new file: a state made out of nothing is none the game
    // can load. The file is opened for writing before any backup is made, so none is asked
    // about.
    void saveAfterTheFileWasDeletedMakesNoFile() {
        // The file is deleted after loading and Save is answered to the file-changed question. The
        // save still fails with ENOENT, and neither the file nor a "~" backup comes into being.
        writeFile(path("gone.st0"), stateWith({{kAButton, 4}}));
        open(path("gone.st0"));
        QFile::remove(path("gone.st0"));
        dialogs.fileChangedAnswers = {FileChangedAnswer::Save};
        window->mnuSave_Click();
        QStringList titles;
        for (const auto& message : dialogs.messages) titles << message.title;
        QCOMPARE(titles, (QStringList{"File Changed", "Save Failed"}));
        QCOMPARE(lastMessage().text,
                 "Cannot open \"" + path("gone.st0") + "\": " + systemError(ENOENT));
        QVERIFY(!QFile::exists(path("gone.st0")));
        QVERIFY(!QFile::exists(path("gone.st0~")));
    }

    // A folder now stands where the file was. The save fails with one message and asks no
    // file-changed question, and the window stays open with the edit kept.
    void saveAfterTheFileBecameAFolderFails() {
        writeFile(path("swapped.st0"), patternState());
        open(path("swapped.st0"));
        typeInto(control("cmbA"), "Shovel");
        QFile::remove(path("swapped.st0"));
        QVERIFY(QDir(dir.path()).mkdir("swapped.st0"));
        window->mnuSave_Click();
        QCOMPARE(lastMessage().title, QString("Save Failed"));
        QCOMPARE(lastMessage().text, "\"" + path("swapped.st0") + "\" is not a regular file");
        QCOMPARE(dialogs.messages.size(), std::size_t(1));  // no question about a folder
        QCOMPARE(text("cmbA"), QString("Shovel"));
        QVERIFY(window->isVisible());
    }

    // Blanks and accented letters in the name must round-trip through open and save. Code 11 shows
    // as "Shovel", and "Boots" saves as 8.
    void fileNamesWithBlanksAndLettersOpenAndSave() {
        const QString name = QString::fromUtf8("my save \u00e9t\u00e9 \u00f1.st0");
        writeFile(path(name), stateWith({{kAButton, 11}}));
        open(path(name));
        QCOMPARE(text("cmbA"), QString("Shovel"));
        typeInto(control("cmbA"), "Boots");
        window->mnuSave_Click();
        QCOMPARE(lastMessage().title, QString("File Saved"));
        QCOMPARE(readFile(path(name)).at(kAButton), char(8));
    }

    // A name that is not UTF-8: the dialog hands over its bytes, which open, follow and save.
    void aFileNameThatIsNotUtf8OpensAndSaves() {
        // The file is made with fopen from raw bytes, so its name never passes through a QString.
        // The path the document keeps must equal those bytes.
        const QByteArray raw = QFile::encodeName(dir.path()) + "/caf\xE9 \xFF.st0";
        FILE* file = std::fopen(raw.constData(), "wb");
        QVERIFY(file);
        const QByteArray bytes = stateWith({{kAButton, 7}});
        QCOMPARE(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file),
                 size_t(bytes.size()));
        std::fclose(file);
        // Counted so that the save can be shown to make no new file, such as a backup, beside this
        // one.
        const int filesBefore = int(QDir(dir.path()).entryList(QDir::Files).size());

        dialogs.chosenFiles.push_back(raw);
        window->mnuLoad_Click();
        QCOMPARE(window->document().path(), raw);
        QCOMPARE(shownTitle(&*window), QFile::decodeName("caf\xE9 \xFF.st0 \xE2\x80\x94 Morvane"));
        QCOMPARE(text("cmbA"), QString("Wand"));
        typeInto(control("cmbA"), "Hookshot");
        window->mnuSave_Click();
        QCOMPARE(lastMessage().title, QString("File Saved"));
        // Reads exactly kStateSize bytes back through fopen, again without a QString path.
        QByteArray saved(kStateSize, '\0');
        file = std::fopen(raw.constData(), "rb");
        QVERIFY(file);
        QCOMPARE(std::fread(saved.data(), 1, size_t(saved.size()), file), size_t(saved.size()));
        std::fclose(file);
        QCOMPARE(saved.at(kAButton), char(6));
        QCOMPARE(int(QDir(dir.path()).entryList(QDir::Files).size()), filesBefore);  // none made
    }

    // Uses the real message box instead of the scripted dialogs. Load First must appear with the
    // information icon, and Return dismisses it.
    void realMessageBoxAnswersLoadFirst() {
        QtUserDialogs real;
        MainWindow plain(real);
        plain.show();
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QTest::keyClick(box, Qt::Key_Return);
        });
        plain.mnuSave_Click();
        QCOMPARE(title, QString("Load First"));
        QCOMPARE(text, QString("Load a State First"));
        QCOMPARE(icon, QMessageBox::Information);
    }

    // Return picks the default button. askYesNo returns true only if Yes is that default.
    void realQuestionDefaultsToYes() {
        QtUserDialogs real;
        QWidget owner;
        bool yesIsDefault = false;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            yesIsDefault = box->defaultButton() == box->button(QMessageBox::Yes);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(real.askYesNo(&owner, "Slime Key Info", "question"));
        QVERIFY(yesIsDefault);
    }
};

MORVANE_TEST_MAIN(EditorCommandsTest)
#include "editor_commands_test.moc"
