// Save asks before writing over a state file that another program (the emulator saving state)
// rewrote after it was opened, and writes nothing unless the user says Yes.

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "facts/state_facts.hpp"
#include "window_test_support.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane::ui;

namespace {

const int kAButton = int(facts::offsetOf("AButtonItem")),
          kFlippers = int(facts::offsetOf("Flippers")),
          kHearts = int(facts::offsetOf("HeartBytes[1]")),
          kBetweenFields = int(facts::offsetOf("SecretShells")) + 1,  // no field there
    kSword = int(facts::offsetOf("SwordLevel")), kEnding = int(facts::kEndingSwitchOffset),
          kSlot10 = int(facts::offsetOf("InventorySlot10"));

QByteArray with(QByteArray state, std::initializer_list<std::pair<int, int>> bytes) {
    for (const auto& [offset, value] : bytes) state[offset] = static_cast<char>(value);
    return state;
}

}  // namespace

class FileChangedTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString file = dir.filePath("castle.st0");
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    const QByteArray loaded = with(patternState(), {{kAButton, 6}, {kSword, 1}, {kEnding, 0x0B}});

    template <typename T = QWidget>
    T* control(const char* name) {
        return window->findChild<T*>(name);
    }
    QComboBox* cmbA() { return control<QComboBox>("cmbA"); }
    QPushButton* endingSwitch() { return control<QPushButton>("Command1"); }

    // Opens the fixture, then edits as a user would: an item, an option and the ending switch.
    void openAndEdit() {
        writeFile(file, loaded);
        dialogs.chosenFiles.push_back(file);
        window->mnuLoad_Click();
        QCOMPARE(cmbA()->currentText(), QString("Hookshot"));
        typeInto(cmbA(), "Sword");
        QTest::mouseClick(control<QCheckBox>("chkFlippers"), Qt::LeftButton);
        QTest::mouseClick(endingSwitch(), Qt::LeftButton);
        dialogs.messages.clear();
    }

    ScriptedDialogs::Message onlyMessage() {
        if (dialogs.messages.size() != 1)
            return {"(" + QString::number(dialogs.messages.size()) + " messages)", {}, {}};
        return dialogs.messages.front();
    }

private slots:
    void init() {
        dialogs = ScriptedDialogs{};
        window = std::make_unique<MainWindow>(dialogs);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void noWritesNothingAndKeepsEverything() {
        openAndEdit();
        const QByteArray newer = with(loaded, {{kSword, 3}, {kSlot10, 9}});
        writeFile(file, newer);

        dialogs.answers = {false};
        window->mnuSave_Click();
        const auto question = onlyMessage();
        QCOMPARE(question.kind, QString("warn"));
        QCOMPARE(question.title, QString("File Changed"));
        QCOMPARE(question.text, QString("\"castle.st0\" has changed on disk since it was opened.\n"
                                        "Save the values shown here over it anyway?"));
        QCOMPARE(readFile(file), newer);
        QCOMPARE(cmbA()->currentText(), QString("Sword"));  // as typed, not turned into a code
        QCOMPARE(control<QLineEdit>("txtSword")->text(), QString("1"));
        QVERIFY(control<QCheckBox>("chkFlippers")->isChecked());
        QCOMPARE(endingSwitch()->text(), QString("ON"));
        QCOMPARE(window->statePath(), file);
    }

    void yesSavesAsAlwaysAndTheReadBackIsTheNewReference() {
        openAndEdit();
        writeFile(file, with(loaded, {{kSword, 3}, {kEnding, 0x01}}));

        dialogs.answers = {true};
        window->mnuSave_Click();
        QCOMPARE(dialogs.messages.size(), std::size_t(2));
        QCOMPARE(dialogs.messages.front().title, QString("File Changed"));
        QCOMPARE(dialogs.messages.back().text, QString("File Saved Successfully!"));
        const QByteArray saved = readFile(file);
        QCOMPARE(saved.at(kAButton), char(1));  // Sword
        QCOMPARE(saved.at(kSword), char(1));    // the value shown, over the newer 3
        QCOMPARE(saved.at(kFlippers), char(1));
        QCOMPARE(saved.at(kEnding), char(0x01));
        QCOMPARE(control<QLineEdit>("txtSword")->text(), QString("1"));

        dialogs.messages.clear();
        window->mnuSave_Click();  // nothing changed since the read-back: no question
        QCOMPARE(onlyMessage().text, QString("File Saved Successfully!"));
    }

    void noQuestionWhenTheSavedFieldsAreAsLoaded_data() {
        QTest::addColumn<QByteArray>("onDisk");
        QTest::newRow("unchanged") << QByteArray();
        QTest::newRow("an option byte") << with(loaded, {{kFlippers, 0x01}, {kHearts, 0x70}});
        QTest::newRow("a byte no save writes") << with(loaded, {{kBetweenFields, 0x42}, {0, 1}});
        QTest::newRow("rewritten with the same bytes") << loaded;
    }
    void noQuestionWhenTheSavedFieldsAreAsLoaded() {
        QFETCH(QByteArray, onDisk);
        openAndEdit();
        if (!onDisk.isEmpty()) writeFile(file, onDisk);
        QFile(file).setFileTime(QDateTime::currentDateTime().addSecs(5),
                                QFileDevice::FileModificationTime);
        window->mnuSave_Click();
        QCOMPARE(onlyMessage().text, QString("File Saved Successfully!"));
        QCOMPARE(readFile(file).at(kAButton), char(1));
    }

    void aValueThatDoesNotFitFailsBeforeTheQuestion() {
        openAndEdit();
        const QByteArray newer = with(loaded, {{kSword, 3}});
        writeFile(file, newer);
        typeInto(cmbA(), "300");
        window->mnuSave_Click();
        QCOMPARE(onlyMessage().title, QString("Save Failed"));
        QCOMPARE(onlyMessage().text,
                 QString("A Button Slot: \"300\" is not a value from 0 to 255"));
        QCOMPARE(readFile(file), newer);
    }

    void aMissingOrShortFileIsAskedAbout_data() {
        QTest::addColumn<bool>("remove");
        QTest::newRow("missing") << true;
        QTest::newRow("too short") << false;
    }
    void aMissingOrShortFileIsAskedAbout() {
        QFETCH(bool, remove);
        openAndEdit();
        if (remove) QFile::remove(file);
        else writeFile(file, loaded.left(kEnding));
        const QByteArray before = readFile(file);

        window->mnuSave_Click();  // No
        QCOMPARE(onlyMessage().title, QString("File Changed"));
        QCOMPARE(QFileInfo::exists(file), !remove);
        QCOMPARE(readFile(file), before);

        dialogs.messages.clear();
        dialogs.answers = {true};
        window->mnuSave_Click();  // Yes: created or extended, as a save always did
        QCOMPARE(dialogs.messages.back().text, QString("File Saved Successfully!"));
        QCOMPARE(readFile(file).size(), kStateSize);
        QCOMPARE(readFile(file).at(kAButton), char(1));
    }

    // The real message box: a warning, Yes and No, with No the default, so Enter writes nothing.
    void theRealQuestionDefaultsToNo() {
        QtUserDialogs real;
        MainWindow editor(real);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        writeFile(file, loaded);
        QFileDialog& dialog = editor.openDialog();
        QTimer::singleShot(0, [&dialog, this] {
            dialog.selectFile(file);
            static_cast<QDialog&>(dialog).accept();
        });
        editor.mnuLoad_Click();
        QCOMPARE(editor.statePath(), file);
        const QByteArray newer = with(loaded, {{kSword, 3}});
        writeFile(file, newer);

        bool seen = false;
        QTimer::singleShot(0, [&seen] {
            QMessageBox* box = nullptr;
            QTRY_VERIFY(box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            QCOMPARE(box->windowTitle(), QString("File Changed"));
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            seen = true;
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTimer::singleShot(5000, [] {  // a box left open fails the test instead of hanging it
            if (QWidget* stuck = QApplication::activeModalWidget()) stuck->close();
        });
        editor.mnuSave_Click();
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(readFile(file), newer);
    }
};

MORVANE_TEST_MAIN(FileChangedTest)
#include "file_changed_test.moc"
