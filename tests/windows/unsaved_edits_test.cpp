// SPDX-License-Identifier: MIT
// Edits are marked in the title and never set aside without a question: what counts as an edit,
// and each way of leaving or replacing the open file with each answer.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <functional>
#include <memory>

#include "app/quit_on_terminate.hpp"
#include "facts/state_facts.hpp"
#include "window_test_support.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane;
using namespace morvane::ui;

namespace {

const int kAButton = int(facts::offsetOf("AButtonItem")),
          kSword = int(facts::offsetOf("SwordLevel")), kEnding = int(facts::kEndingSwitchOffset);

// Runs `action` in the event loop: the code the program ended with, or -1 when it went on
// running (every question here is answered at once, so a tenth of a second tells).
int runUntilEnded(const std::function<void()>& action) {
    QTimer stopper;
    stopper.setSingleShot(true);
    stopper.callOnTimeout([] { QApplication::exit(-1); });
    QTimer::singleShot(0, [&] {
        action();
        stopper.start(100);
    });
    return QApplication::exec();
}

// Drops the file at `path` on `target`, as a file manager does.
void dropFile(QWidget* target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

class UnsavedEditsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    const QByteArray original = [] {
        QByteArray state = patternState();
        state[kAButton] = 6;  // Hookshot
        state[kSword] = 1;
        state[kEnding] = 0x0B;
        return state;
    }();

    QString path(const QString& name) const { return dir.filePath(name); }
    template <typename T = QWidget>
    T* control(const char* name) {
        return window->findChild<T*>(name);
    }
    QComboBox* itemBox(const char* name) {
        return window->itemEditor()->findChild<QComboBox*>(name);
    }
    void open(const QString& file) {
        dialogs.chosenFiles.push_back(file);
        window->mnuLoad_Click();
    }
    QString shown() { return shownTitle(window.get()); }
    QStringList kinds() const {
        QStringList kinds;
        for (const auto& message : dialogs.messages) kinds << message.kind;
        return kinds;
    }
    // Opens a.st0 and types a new sword level: one edit.
    void openAndEdit() {
        open(path("a.st0"));
        typeInto(control("txtSword"), "5");
        QCOMPARE(shown(), QString("a.st0* \u2014 Morvane"));
        dialogs.messages.clear();
    }

private slots:
    void init() {
        dialogs = ScriptedDialogs{};
        window = std::make_unique<MainWindow>(dialogs);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        writeFile(path("a.st0"), original);
        writeFile(path("b.st0"), patternState());
        QFile::remove(path("a.st0~"));
        QDir(path("a.st0~")).removeRecursively();
    }
    void cleanup() { window.reset(); }

    // Since the last open, reload or save: a value box of either window showing another text,
    // an option's tick, or the ending switch's caption. Taking an edit back by hand is none.
    void whatCountsAsEdited_data() {
        QTest::addColumn<QString>("edit");  // the steps, split by commas
        QTest::addColumn<QString>("lost");  // what the question says would be lost; "" if none
        const char* const values[][2] = {
            {"cmbA", "A Button Slot"},         {"cmbB", "B Button Slot"},
            {"txtSword", "Sword Level"},       {"txtShield", "Shield Level"},
            {"txtBracelet", "Bracelet Level"}, {"cmbTunic", "Tunic"},
            {"txtSmallKeys", "Small Keys"},    {"Combo1(0)", "Position 1"},
            {"Combo1(9)", "Position 10"},      {"cmbTrade", "Trade Item"},
        };
        for (const auto& [name, label] : values)
            QTest::newRow(name) << QString(name)
                                << QString("Your changes to %1 will be lost.").arg(label);
        QTest::newRow("a tick") << "chkMap"
                                << "Your changes to Have Map will be lost.";
        QTest::newRow("a value and a tick") << "cmbA,chkHearts"
                                            << "Your changes to A Button Slot and Max Hearts will "
                                               "be lost.";
        QTest::newRow("two ticks and the switch")
            << "chkMap,chkHearts,Command1"
            << "Your changes to See Ending Sequence, Max Hearts and Have Map will be lost.";
        QTest::newRow("five values")
            << "cmbA,cmbB,txtSword,txtShield,txtBracelet,chkMap"
            << "Your changes to A Button Slot, B Button Slot, Sword Level, Shield Level, 1 more "
               "value and Have Map will be lost.";
        QTest::newRow("six ticks")
            << "chkMap,chkCompass,chkBeak,chkNightKey,chkTail,chkFace"
            << "Your changes to Have Map, Have Compass, Have Stone Beak, Have Nightmare Key and 2 "
               "more options will be lost.";
        QTest::newRow("a value typed back") << "typed back"
                                            << "";
        QTest::newRow("a tick taken back") << "chkMap,chkMap"
                                           << "";
        QTest::newRow("the switch turned back") << "Command1,Command1"
                                                << "";
        QTest::newRow("a quiet reload of an unedited view") << "emulator"
                                                            << "";
        QTest::newRow("saved") << "txtSword,saved"
                               << "";
    }
    void whatCountsAsEdited() {
        QFETCH(QString, edit);
        QFETCH(QString, lost);
        open(path("a.st0"));
        QCOMPARE(shown(), QString("a.st0 \u2014 Morvane"));
        for (const QString& step : edit.split(',')) {
            const QByteArray name = step.toLatin1();
            if (step == "typed back") {
                typeInto(control("cmbA"), "Bow");
                QVERIFY(window->isWindowModified());
                typeInto(control("cmbA"), "Hookshot");
            } else if (step == "emulator") {
                QByteArray newer = original;
                newer[kSword] = 3;
                writeFile(path("a.st0"), newer);
                QTRY_COMPARE_WITH_TIMEOUT(control<QLineEdit>("txtSword")->text(), QString("3"),
                                          2000);
            } else if (step == "saved") {
                window->mnuSave_Click();
                QCOMPARE(dialogs.messages.back().title, QString("File Saved"));
            } else if (step == "Command1") {
                QTest::mouseClick(control("Command1"), Qt::LeftButton);
            } else if (step.startsWith("chk")) {
                QTest::mouseClick(control<QCheckBox>(name), Qt::LeftButton);
            } else if (auto* box = window->findChild<QWidget*>(step)) {
                typeInto(box, "7");
            } else {
                window->itemEditor()->show();
                typeInto(itemBox(name), "7");
                window->itemEditor()->hide();
            }
        }
        QCOMPARE(window->isWindowModified(), !lost.isEmpty());
        QCOMPARE(shown(), lost.isEmpty() ? QString("a.st0 \u2014 Morvane")
                                         : QString("a.st0* \u2014 Morvane"));
        dialogs.messages.clear();
        window->mnuExit_Click();  // Cancel, when asked
        if (lost.isEmpty()) {
            QVERIFY(dialogs.messages.empty());
            return;
        }
        QCOMPARE(kinds(), QStringList{"save changes"});
        QCOMPARE(dialogs.messages.front().title, QString("Unsaved Changes"));
        QCOMPARE(dialogs.messages.front().text,
                 "Save changes to \"a.st0\" before closing?\n\n" + lost);
    }

    // Without a file there is nothing to save into: no marker and no question.
    void withNoFileNothingIsAsked() {
        QTest::mouseClick(control<QCheckBox>("chkMap"), Qt::LeftButton);
        QCOMPARE(shown(), QString("Morvane"));
        QVERIFY(window->close());
        QVERIFY(dialogs.messages.empty());
    }

    // Each way of leaving or replacing the open file, with each answer. Cancel changes nothing;
    // Discard goes on and writes nothing; Save saves (keeping the backup) and then goes on.
    void eachWayAsksFirst_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<SaveChangesAnswer>("answer");
        const std::pair<const char*, SaveChangesAnswer> answers[] = {
            {"Cancel", SaveChangesAnswer::Cancel},
            {"Discard", SaveChangesAnswer::Discard},
            {"Save", SaveChangesAnswer::Save}};
        for (const char* way : {"Exit", "close", "Open", "drop", "drop on the item editor"})
            for (const auto& [name, answer] : answers)
                QTest::newRow(qPrintable(QString("%1, %2").arg(way, name)))
                    << QString(way) << answer;
    }
    void eachWayAsksFirst() {
        QFETCH(QString, way);
        QFETCH(SaveChangesAnswer, answer);
        const bool leaving = way == "Exit" || way == "close";
        openAndEdit();
        dialogs.saveChangesAnswers = {answer};
        int ended = -1;
        if (way == "Exit" || way == "close") {
            ended = runUntilEnded(
                [&] { way == "Exit" ? window->mnuExit_Click() : void(window->close()); });
        } else if (way == "Open") {
            open(path("b.st0"));
        } else if (way == "drop") {
            dropFile(window.get(), path("b.st0"));
        } else {
            window->itemEditor()->show();
            dropFile(window->itemEditor(), path("b.st0"));
            window->itemEditor()->hide();
        }

        // A drop opens once it has ended.
        QTRY_VERIFY2_WITH_TIMEOUT(!dialogs.messages.empty(), "nothing was asked", 2000);
        const QString before = leaving ? "closing" : "opening \"b.st0\"";
        QCOMPARE(dialogs.messages.front().kind, QString("save changes"));
        QCOMPARE(dialogs.messages.front().text,
                 "Save changes to \"a.st0\" before " + before +
                     "?\n\nYour changes to Sword Level will be lost.");
        QCOMPARE(dialogs.discardTexts.front(),
                 leaving ? QString("Close &without Saving") : QString("&Discard"));
        const bool wentOn = answer != SaveChangesAnswer::Cancel;
        if (leaving) QCOMPARE(ended, wentOn ? 0 : -1);
        else
            QCOMPARE(window->document().path(),
                     QFile::encodeName(path(wentOn ? "b.st0" : "a.st0")));
        if (answer == SaveChangesAnswer::Save) {
            QCOMPARE(readFile(path("a.st0")).at(kSword), char(5));
            QCOMPARE(readFile(path("a.st0~")), original);
            QCOMPARE(dialogs.messages.back().title, QString("File Saved"));
        } else {
            QCOMPARE(readFile(path("a.st0")), original);
            QVERIFY(!QFile::exists(path("a.st0~")));
            QCOMPARE(dialogs.messages.size(), std::size_t(1));
        }
        if (answer == SaveChangesAnswer::Cancel) {
            QCOMPARE(control<QLineEdit>("txtSword")->text(), QString("5"));
            QCOMPARE(shown(), QString("a.st0* \u2014 Morvane"));
        }
    }

    // A save that fails or is cancelled stops what asked for it: the program stays, with the
    // edits and the file in use.
    void aSaveThatDoesNotHappenStopsTheCommand_data() {
        QTest::addColumn<QString>("why");
        QTest::newRow("a value that does not fit") << "overflow";
        QTest::newRow("File Changed, answered Cancel") << "file changed";
        QTest::newRow("no backup, answered Cancel") << "no backup";
    }
    void aSaveThatDoesNotHappenStopsTheCommand() {
        QFETCH(QString, why);
        openAndEdit();
        if (why == "overflow") typeInto(control("cmbA"), "300");
        if (why == "file changed") {
            QByteArray newer = original;
            newer[kSword] = 9;
            writeFile(path("a.st0"), newer);  // the emulator, just before the question
        }
        // A folder of the backup's name, not empty, cannot be replaced by the backup.
        if (why == "no backup") QVERIFY(QDir(dir.path()).mkpath("a.st0~/inside"));
        const QByteArray before = readFile(path("a.st0"));
        for (const QString way : {"Exit", "close", "Open"}) {
            dialogs.messages.clear();
            dialogs.saveChangesAnswers = {SaveChangesAnswer::Save};
            int ended = -1;
            if (way == "Open") open(path("b.st0"));
            else {
                ended = runUntilEnded(
                    [&] { way == "Exit" ? window->mnuExit_Click() : void(window->close()); });
            }
            QCOMPARE(ended, -1);
            QCOMPARE(window->document().path(), QFile::encodeName(path("a.st0")));
            QCOMPARE(readFile(path("a.st0")), before);
            const QString expected = why == "overflow"       ? "Save Failed"
                                     : why == "file changed" ? "File Changed"
                                                             : "Backup Failed";
            QCOMPARE(dialogs.messages.back().title, expected);
        }
        QCOMPARE(control<QLineEdit>("txtSword")->text(), QString("5"));
    }

    // Save meeting "File Changed" and answered Save there: the save happens, then the command.
    void saveThroughFileChangedGoesOn() {
        openAndEdit();
        QByteArray newer = original;
        newer[kAButton] = 9;
        writeFile(path("a.st0"), newer);
        dialogs.saveChangesAnswers = {SaveChangesAnswer::Save};
        dialogs.fileChangedAnswers = {FileChangedAnswer::Save};
        QCOMPARE(runUntilEnded([&] { window->mnuExit_Click(); }), 0);
        QCOMPARE(kinds(), (QStringList{"save changes", "file changed", "inform"}));
        QCOMPARE(readFile(path("a.st0")).at(kSword), char(5));
        QCOMPARE(readFile(path("a.st0")).at(kAButton), char(6));  // the value shown here
        QCOMPARE(readFile(path("a.st0~")), newer);  // the file as it was right before the write
    }

    // A signal to end cannot be answered: it ends the program, asking and writing nothing.
    void terminateAsksNothingAndWritesNothing() {
        std::signal(SIGTERM, SIG_IGN);
        quitOnTerminate(*qApp);
        openAndEdit();
        QTimer stopper;  // the signal is read from the event loop, a moment after it came
        stopper.callOnTimeout([] { QApplication::exit(-1); });
        stopper.start(5000);
        QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(dialogs.messages.empty());
        QCOMPARE(readFile(path("a.st0")), original);
    }

    // The real box: Save is the default, so Enter saves; Esc cancels; the third button sets the
    // edits aside.
    void theRealQuestion_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<SaveChangesAnswer>("answer");
        QTest::newRow("Enter") << int(Qt::Key_Return) << SaveChangesAnswer::Save;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << SaveChangesAnswer::Cancel;
        QTest::newRow("the third button") << 0 << SaveChangesAnswer::Discard;
    }
    void theRealQuestion() {
        QFETCH(int, key);
        QFETCH(SaveChangesAnswer, answer);
        QtUserDialogs real;
        QString text, defaultButton;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(
                box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()), 2000);
            text = box->text();
            defaultButton = box->defaultButton()->text();
            if (key != 0) return QTest::keyClick(box, Qt::Key(key));
            for (QAbstractButton* button : box->buttons())
                if (button->text() == "Close &without Saving") button->click();
        });
        const SaveChangesAnswer got = real.askSaveChanges(window.get(), "Unsaved Changes",
                                                          "Save changes?", "Close &without Saving");
        QCOMPARE(text, QString("Save changes?"));
        QCOMPARE(defaultButton, QString("&Save"));
        QCOMPARE(got, answer);
    }
};

}  // namespace

MORVANE_TEST_MAIN(UnsavedEditsTest)
#include "unsaved_edits_test.moc"
