// SPDX-License-Identifier: MIT
// Following the open state file while another program (the emulator saving state) rewrites it:
// the title names the file, an unedited view reloads by itself, an edited one keeps its edits and
// says so in the title, and Save asks what to do, naming each field that changed on disk.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "facts/state_facts.hpp"
#include "support/recording_calls.hpp"
#include "window_test_support.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/file_changed_question.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane;
using namespace morvane::ui;

namespace {

const int kAButton = int(facts::offsetOf("AButtonItem")),
          kFlippers = int(facts::offsetOf("Flippers")),
          kHearts = int(facts::offsetOf("HeartBytes[1]")),
          kBetweenFields = int(facts::offsetOf("SecretShells")) + 1,  // no field there
    kSword = int(facts::offsetOf("SwordLevel")), kEnding = int(facts::kEndingSwitchOffset),
          kSlot10 = int(facts::offsetOf("InventorySlot10")),
          kTrade = int(facts::offsetOf("TradeItem"));

QByteArray with(QByteArray state, std::initializer_list<std::pair<int, int>> bytes) {
    for (const auto& [offset, value] : bytes) state[offset] = static_cast<char>(value);
    return state;
}

QString titled(const QString& name) { return name + QString::fromUtf8(" \u2014 Morvane"); }

// The ways an emulator puts a new state into the file.
enum class Rewrite { InPlace, TruncateAndWrite, RenameOver, RemoveAndCreate };

void rewrite(const QString& path, const QByteArray& bytes, Rewrite how) {
    switch (how) {
    case Rewrite::InPlace: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));  // no truncation: every byte written over
        QCOMPARE(file.write(bytes), bytes.size());
        return;
    }
    case Rewrite::TruncateAndWrite: writeFile(path, bytes); return;
    case Rewrite::RemoveAndCreate:
        QVERIFY(QFile::remove(path));
        QTest::qWait(20);  // seen apart: first gone, then made anew under the same name
        writeFile(path, bytes);
        return;
    case Rewrite::RenameOver: {
        const QString beside = path + ".new";
        writeFile(beside, bytes);
        QVERIFY(::rename(QFile::encodeName(beside), QFile::encodeName(path)) == 0);
        return;
    }
    }
}

// Long enough for the follower's quiet period to end and the event loop to act on it.
void settle() { QTest::qWait(int(FileFollower::kQuietPeriod.count()) * 4); }

// How long a change may take to show: the quiet period, with room for a busy machine.
constexpr int kFollowWait = 2000;

// Another descriptor on a file or folder, as the emulator's or a shell's: while it is open, the
// system keeps what it names alive after its name is gone.
class HeldOpen {
public:
    explicit HeldOpen(const QString& path) : fd_(::open(QFile::encodeName(path), O_RDONLY)) {}
    ~HeldOpen() {
        if (fd_ >= 0) ::close(fd_);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_;
};

}  // namespace

class FileChangedTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString file = dir.filePath("castle.st0");
    ScriptedDialogs dialogs;
    std::unique_ptr<test::RecordingCalls> recording;
    std::unique_ptr<MainWindow> window;
    // Hookshot on A, sword level 1, Position 10 Bombs, trade item Ribbon, ending switch OFF.
    const QByteArray loaded = with(
        patternState(), {{kAButton, 6}, {kSword, 1}, {kSlot10, 2}, {kTrade, 2}, {kEnding, 0x0B}});

    template <typename T = QWidget>
    T* control(const char* name) {
        return window->findChild<T*>(name);
    }
    QComboBox* cmbA() { return control<QComboBox>("cmbA"); }
    QString sword() { return control<QLineEdit>("txtSword")->text(); }
    QString position10() { return window->itemEditor()->text(Control::Combo1_9); }
    QString trade() { return window->itemEditor()->text(Control::cmbTrade); }
    QPushButton* endingSwitch() { return control<QPushButton>("Command1"); }
    std::size_t reads() const { return recording->log.count("pread"); }

    void open() {
        writeFile(file, loaded);
        openAt(file);
    }
    void openAt(const QString& path) {
        dialogs.chosenFiles.push_back(path);
        window->mnuLoad_Click();
        QCOMPARE(cmbA()->currentText(), QString("Hookshot"));
    }
    // The emulator saves twice more, in place and by a rename: the unedited view shows each.
    void followsTwoMoreSaves(const QString& path) {
        rewrite(path, with(loaded, {{kSword, 3}}), Rewrite::InPlace);
        QTRY_COMPARE_WITH_TIMEOUT(sword(), QString("3"), kFollowWait);
        rewrite(path, with(loaded, {{kSword, 4}}), Rewrite::RenameOver);
        QTRY_COMPARE_WITH_TIMEOUT(sword(), QString("4"), kFollowWait);
        QCOMPARE(shownTitle(&*window), titled("castle.st0"));
    }
    // The user's own settings, which no reload touches: an option and the ending switch.
    void setOptions() {
        QTest::mouseClick(control<QCheckBox>("chkFlippers"), Qt::LeftButton);
        QTest::mouseClick(endingSwitch(), Qt::LeftButton);
    }
    void openAndEdit() {
        open();
        typeInto(cmbA(), "Sword");
        setOptions();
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
        recording = std::make_unique<test::RecordingCalls>();
        window = std::make_unique<MainWindow>(dialogs, recording->calls());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() {
        window.reset();
        recording.reset();
        QFile::remove(file);
        QFile::remove(file + "~");
    }

    void theTitleNamesTheFileInUse() {
        QCOMPARE(shownTitle(&*window), QString("Morvane"));
        open();
        QCOMPARE(shownTitle(&*window), titled("castle.st0"));

        dialogs.chosenFiles.push_back(dir.filePath("missing.st0"));
        window->mnuLoad_Click();
        QCOMPARE(onlyMessage().title, QString("Open Failed"));
        QCOMPARE(shownTitle(&*window), titled("castle.st0"));
        dialogs.messages.clear();
        window->mnuSave_Click();
        QCOMPARE(onlyMessage().text, QString("File Saved Successfully!"));
        QVERIFY(!QFileInfo::exists(dir.filePath("missing.st0")));
    }

    void anUneditedViewFollowsTheFile_data() {
        QTest::addColumn<Rewrite>("how");
        QTest::newRow("in place") << Rewrite::InPlace;
        QTest::newRow("truncated and written") << Rewrite::TruncateAndWrite;
        QTest::newRow("renamed over") << Rewrite::RenameOver;
        QTest::newRow("removed, then made again") << Rewrite::RemoveAndCreate;
    }
    void anUneditedViewFollowsTheFile() {
        QFETCH(Rewrite, how);
        open();
        setOptions();
        // The item editor was never shown: its boxes follow all the same.
        const QByteArray newer =
            with(loaded, {{kAButton, 9}, {kSword, 3}, {kSlot10, 12}, {kTrade, 14}});
        const std::size_t readsBefore = reads();
        rewrite(file, newer, how);

        QTRY_COMPARE(cmbA()->currentText(), QString("Ocarina"));
        QCOMPARE(sword(), QString("3"));
        QCOMPARE(position10(), QString("Magic Powder"));
        QCOMPARE(trade(), QString("Mirror"));
        QCOMPARE(reads() - readsBefore, std::size_t(1));  // one read of the fields, as Open
        QVERIFY(control<QCheckBox>("chkFlippers")->isChecked());
        QCOMPARE(endingSwitch()->text(), QString("ON"));
        QCOMPARE(shownTitle(&*window), titled("castle.st0*"));
        QVERIFY(dialogs.messages.empty());

        // The new values are the reference now: Save asks nothing and keeps them.
        window->mnuSave_Click();
        QCOMPARE(onlyMessage().text, QString("File Saved Successfully!"));
        QCOMPARE(readFile(file), with(newer, {{kFlippers, 1}, {kEnding, 0x01}}));
    }

    void anEditedViewKeepsItsEditsAndSaysTheFileChanged_data() {
        anUneditedViewFollowsTheFile_data();
    }
    void anEditedViewKeepsItsEditsAndSaysTheFileChanged() {
        QFETCH(Rewrite, how);
        openAndEdit();
        rewrite(file, with(loaded, {{kSword, 3}, {kSlot10, 12}}), how);

        QTRY_COMPARE(shownTitle(&*window), titled("castle.st0* (changed on disk)"));
        QVERIFY(window->changedOnDisk());
        QCOMPARE(cmbA()->currentText(), QString("Sword"));
        QCOMPARE(sword(), QString("1"));
        QCOMPARE(position10(), QString("Bombs"));
        QVERIFY(dialogs.messages.empty());  // never a box while the player may be typing

        // The file written back with the bytes of the load takes the flag away again.
        rewrite(file, loaded, how);
        QTRY_COMPARE(shownTitle(&*window), titled("castle.st0*"));
    }

    void whatLeavesTheSavedFieldsAloneChangesNothing_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("read");  // whether the program reads the fields to see it
        QTest::newRow("touched") << "touch" << false;
        QTest::newRow("another file in the folder") << "sibling" << false;
        QTest::newRow("a byte no save writes") << "outside" << true;
        QTest::newRow("option bytes") << "options" << true;
        QTest::newRow("the same bytes again") << "same" << true;
    }
    void whatLeavesTheSavedFieldsAloneChangesNothing() {
        QFETCH(QString, what);
        QFETCH(bool, read);
        open();
        typeInto(control("txtShield"), "7");  // edited, so a change would flag the title
        const std::size_t readsBefore = reads();
        if (what == "touch")
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file), nullptr, 0), 0);
        else if (what == "sibling") writeFile(dir.filePath("castle.st1"), loaded);
        else if (what == "outside")
            rewrite(file, with(loaded, {{kBetweenFields, 0x42}, {0, 1}}), Rewrite::InPlace);
        else if (what == "options")
            rewrite(file, with(loaded, {{kFlippers, 1}, {kHearts, 0x70}}), Rewrite::RenameOver);
        else rewrite(file, loaded, Rewrite::TruncateAndWrite);
        settle();
        QCOMPARE(reads() - readsBefore, std::size_t(read ? 1 : 0));
        QCOMPARE(shownTitle(&*window), titled("castle.st0*"));
        QCOMPARE(cmbA()->currentText(), QString("Hookshot"));
        QCOMPARE(control<QLineEdit>("txtShield")->text(), QString("7"));
        QVERIFY(dialogs.messages.empty());
    }

    void aSavesOwnWritesAreNoChange() {
        openAndEdit();
        window->mnuSave_Click();
        QCOMPARE(onlyMessage().text, QString("File Saved Successfully!"));
        const std::size_t readsAfterSave = reads();
        typeInto(control("txtShield"), "7");  // edited again, so a change would flag the title
        settle();
        QCOMPARE(reads(), readsAfterSave);
        QCOMPARE(shownTitle(&*window), titled("castle.st0*"));
        QCOMPARE(cmbA()->currentText(), QString("Sword"));
    }

    // At most eight changed fields are listed; an emptied box is said so, a long value cut.
    void theQuestionListsEightFieldsAtMost() {
        std::vector<FieldChange> changes;
        QStringList lines;
        for (std::size_t i = 0; i < 10; ++i) {
            const std::string label = "Position " + std::to_string(i + 1);
            const std::string here = i == 0 ? "" : i == 1 ? std::string(100, 'x') : "Sword";
            changes.push_back({facts::kValueControls[7 + i].label, "Bombs", here});
            const QString shownHere = i == 0   ? "(empty)"
                                      : i == 1 ? QString(39, 'x') + QString::fromUtf8("\u2026")
                                               : "Sword";
            if (i < 8)
                lines << QString::fromStdString(label) + ": Bombs on disk, " + shownHere + " here";
        }
        StateOnDisk present;
        QCOMPARE(fileChangedText("castle.st0", present, changes),
                 "\"castle.st0\" has changed on disk since it was opened:\n" + lines.join('\n') +
                     "\nand 2 more\n\n"
                     "Save writes the values shown here over it; Reload shows the file's values "
                     "instead.");
        changes.resize(8);
        QVERIFY(!fileChangedText("castle.st0", present, changes).contains("more"));
    }

    void eachAnswerDoesWhatItSays_data() {
        QTest::addColumn<FileChangedAnswer>("answer");
        QTest::newRow("Save") << FileChangedAnswer::Save;
        QTest::newRow("Reload") << FileChangedAnswer::Reload;
        QTest::newRow("Cancel") << FileChangedAnswer::Cancel;
    }
    void eachAnswerDoesWhatItSays() {
        QFETCH(FileChangedAnswer, answer);
        openAndEdit();
        const QByteArray newer = with(loaded, {{kSword, 3}, {kSlot10, 12}});
        rewrite(file, newer, Rewrite::InPlace);

        dialogs.fileChangedAnswers = {answer};
        window->mnuSave_Click();
        const auto question = dialogs.messages.front();
        QCOMPARE(question.kind, QString("file changed"));
        QCOMPARE(question.title, QString("File Changed"));
        QCOMPARE(question.text,
                 QString("\"castle.st0\" has changed on disk since it was opened:\n"
                         "Sword Level: 3 on disk, 1 here\n"
                         "Position 10: Magic Powder on disk, Bombs here\n"
                         "\n"
                         "Save writes the values shown here over it; Reload shows the file's "
                         "values instead."));
        QCOMPARE(dialogs.offeredSave, std::deque<bool>{true});

        switch (answer) {
        case FileChangedAnswer::Save:
            QCOMPARE(dialogs.messages.back().text, QString("File Saved Successfully!"));
            // The values shown, over the newer ones; the ticked option; the switch.
            QCOMPARE(readFile(file), with(loaded, {{kAButton, 1}, {kFlippers, 1}, {kEnding, 1}}));
            QCOMPARE(sword(), QString("1"));
            QCOMPARE(shownTitle(&*window), titled("castle.st0"));
            break;
        case FileChangedAnswer::Reload:
            QCOMPARE(dialogs.messages.size(), std::size_t(1));
            QCOMPARE(readFile(file), newer);                       // nothing written
            QCOMPARE(cmbA()->currentText(), QString("Hookshot"));  // the edit is gone
            QCOMPARE(sword(), QString("3"));
            QCOMPARE(position10(), QString("Magic Powder"));
            QVERIFY(control<QCheckBox>("chkFlippers")->isChecked());
            QCOMPARE(endingSwitch()->text(), QString("ON"));
            QCOMPARE(shownTitle(&*window), titled("castle.st0"));
            break;
        case FileChangedAnswer::Cancel:
            QCOMPARE(dialogs.messages.size(), std::size_t(1));
            QCOMPARE(readFile(file), newer);
            QCOMPARE(cmbA()->currentText(), QString("Sword"));
            QCOMPARE(sword(), QString("1"));
            QVERIFY(control<QCheckBox>("chkFlippers")->isChecked());
            QCOMPARE(endingSwitch()->text(), QString("ON"));
            QCOMPARE(window->document().path(), QFile::encodeName(file));
            break;
        }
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

    // A file gone or cut short is no state: Save is not offered, and no answer writes into it
    // or makes a new one; Reload says why it cannot be opened.
    void aMissingOrShortFileIsNeverWrittenInto_data() {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("openFailed");
        QTest::newRow("missing") << true
                                 << "\"castle.st0\" is no longer there, so Save has nothing to "
                                    "write into.\n"
                                    "Reload reads it again, should it be back."
                                 << "Cannot open \"%1\": No such file or directory";
        QTest::newRow("too short") << false
                                   << "\"castle.st0\" is now 1,000 bytes, too short to hold the "
                                      "values, so Save does not write into it.\n"
                                      "Reload reads it again."
                                   << "\"%1\" is 1,000 bytes; a state file holds at least 40,579";
    }
    void aMissingOrShortFileIsNeverWrittenInto() {
        QFETCH(bool, remove);
        QFETCH(QString, text);
        QFETCH(QString, openFailed);
        openAndEdit();
        if (remove) QFile::remove(file);
        else writeFile(file, loaded.left(1000));
        const QByteArray before = readFile(file);

        window->mnuSave_Click();  // Cancel
        QCOMPARE(onlyMessage().title, QString("File Changed"));
        QCOMPARE(onlyMessage().text, text);
        QCOMPARE(dialogs.offeredSave, std::deque<bool>{false});
        QCOMPARE(QFileInfo::exists(file), !remove);
        QCOMPARE(readFile(file), before);
        QVERIFY(!QFileInfo::exists(file + "~"));

        dialogs.messages.clear();
        dialogs.fileChangedAnswers = {FileChangedAnswer::Reload};
        window->mnuSave_Click();
        QCOMPARE(dialogs.messages.back().title, QString("Open Failed"));
        QCOMPARE(dialogs.messages.back().text, openFailed.arg(file));
        QCOMPARE(QFileInfo::exists(file), !remove);
        QCOMPARE(readFile(file), before);
    }

    // The emulator saves again while the question is open: the answer stands only for what the
    // question showed. Save looks again and asks anew with the new differences; Reload shows
    // the newest values; Cancel writes nothing.
    void aRewriteWhileTheQuestionIsOpenIsNeverWrittenOverUnseen_data() {
        eachAnswerDoesWhatItSays_data();
    }
    void aRewriteWhileTheQuestionIsOpenIsNeverWrittenOverUnseen() {
        QFETCH(FileChangedAnswer, answer);
        openAndEdit();
        const QByteArray first = with(loaded, {{kSword, 3}});
        const QByteArray second = with(loaded, {{kSword, 5}, {kSlot10, 12}});
        rewrite(file, first, Rewrite::InPlace);
        dialogs.whileAsking = {[&] { rewrite(file, second, Rewrite::RenameOver); }};
        dialogs.fileChangedAnswers = {answer, FileChangedAnswer::Cancel};
        window->mnuSave_Click();

        const QString intro = "\"castle.st0\" has changed on disk since it was opened:\n";
        const QString outro =
            "\n\nSave writes the values shown here over it; Reload shows the file's values "
            "instead.";
        QCOMPARE(dialogs.messages.front().text, intro + "Sword Level: 3 on disk, 1 here" + outro);
        switch (answer) {
        case FileChangedAnswer::Save:
            QCOMPARE(dialogs.messages.size(), std::size_t(2));  // asked again, then Cancel
            QCOMPARE(dialogs.messages.back().text,
                     intro +
                         "Sword Level: 5 on disk, 1 here\n"
                         "Position 10: Magic Powder on disk, Bombs here" +
                         outro);
            QCOMPARE(readFile(file), second);
            QCOMPARE(sword(), QString("1"));
            QCOMPARE(cmbA()->currentText(), QString("Sword"));
            break;
        case FileChangedAnswer::Reload:
            QCOMPARE(dialogs.messages.size(), std::size_t(1));
            QCOMPARE(readFile(file), second);
            QCOMPARE(sword(), QString("5"));  // the newest, not what the question showed
            QCOMPARE(position10(), QString("Magic Powder"));
            QCOMPARE(cmbA()->currentText(), QString("Hookshot"));
            break;
        case FileChangedAnswer::Cancel:
            QCOMPARE(dialogs.messages.size(), std::size_t(1));
            QCOMPARE(readFile(file), second);
            QCOMPARE(cmbA()->currentText(), QString("Sword"));
            break;
        }
    }

    // Saved at the second question, once the file held still: the values shown are written.
    void saveAtTheSecondQuestionWritesOnceTheFileHeldStill() {
        openAndEdit();
        rewrite(file, with(loaded, {{kSword, 3}}), Rewrite::InPlace);
        dialogs.whileAsking = {[&] {
            rewrite(file, with(loaded, {{kSword, 5}}), Rewrite::InPlace);
        }};
        dialogs.fileChangedAnswers = {FileChangedAnswer::Save, FileChangedAnswer::Save};
        window->mnuSave_Click();
        QCOMPARE(dialogs.messages.size(), std::size_t(3));
        QCOMPARE(dialogs.messages.back().text, QString("File Saved Successfully!"));
        QCOMPARE(readFile(file), with(loaded, {{kAButton, 1}, {kFlippers, 1}, {kEnding, 1}}));
    }

    // The question lists only what Save would write over; when the emulator wrote the very
    // values shown here, nothing newer would be lost and Save asks nothing.
    void theQuestionListsOnlyRealConflicts() {
        openAndEdit();  // A: Sword here, the switch ON
        rewrite(file, with(loaded, {{kAButton, 1}, {kSword, 3}, {kEnding, 0x01}}),
                Rewrite::InPlace);
        window->mnuSave_Click();  // Cancel
        QCOMPARE(onlyMessage().text,
                 QString("\"castle.st0\" has changed on disk since it was opened:\n"
                         "Sword Level: 3 on disk, 1 here\n"
                         "\n"
                         "Save writes the values shown here over it; Reload shows the file's "
                         "values instead."));

        dialogs.messages.clear();
        rewrite(file, with(loaded, {{kAButton, 1}, {kEnding, 0x01}}), Rewrite::InPlace);
        window->mnuSave_Click();
        QCOMPARE(onlyMessage().text, QString("File Saved Successfully!"));
        QCOMPARE(readFile(file), with(loaded, {{kAButton, 1}, {kFlippers, 1}, {kEnding, 1}}));
    }

    // Writes that come in pieces less than the quiet period apart are read once, after the last.
    void writesInPiecesAreReadOnceAfterTheLast() {
        open();
        typeInto(control("txtShield"), "7");  // edited, so the change flags the title
        const std::size_t readsBefore = reads();
        QByteArray state = loaded;
        // Six pieces a third of the quiet period apart: twice the quiet period in all.
        for (int piece = 2; piece < 8; ++piece) {
            state[kSword] = char(piece);
            rewrite(file, state, Rewrite::InPlace);
            QTest::qWait(int(FileFollower::kQuietPeriod.count()) / 3);
            QCOMPARE(reads(), readsBefore);
            QCOMPARE(shownTitle(&*window), titled("castle.st0*"));
        }
        QTRY_COMPARE(shownTitle(&*window), titled("castle.st0* (changed on disk)"));
        QCOMPARE(reads() - readsBefore, std::size_t(1));
    }

    // A file gone or cut short holds no values: an unedited view keeps its values, as the
    // reference for the next Save, and the title says the file changed; no box appears.
    void aFileGoneOrCutShortKeepsTheValues_data() {
        QTest::addColumn<bool>("remove");
        QTest::newRow("removed") << true;
        QTest::newRow("cut to 1,000 bytes") << false;
    }
    void aFileGoneOrCutShortKeepsTheValues() {
        QFETCH(bool, remove);
        open();
        if (remove) QVERIFY(QFile::remove(file));
        else writeFile(file, loaded.left(1000));
        QTRY_COMPARE(shownTitle(&*window), titled("castle.st0 (changed on disk)"));
        settle();
        QCOMPARE(cmbA()->currentText(), QString("Hookshot"));
        QCOMPARE(sword(), QString("1"));
        QCOMPARE(position10(), QString("Bombs"));
        QVERIFY(dialogs.messages.empty());

        // Made again with the loaded values: the file is as loaded, so the flag goes.
        writeFile(file, loaded);
        QTRY_COMPARE(shownTitle(&*window), titled("castle.st0"));
    }

    // A file put in place by a rename is followed from then on, also for writes in place.
    void aWriteInPlaceAfterARenameIsSeen() {
        open();
        // The emulator still holds the old file open; its writes there are no longer this file's.
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadWrite));
        rewrite(file, with(loaded, {{kSword, 3}}), Rewrite::RenameOver);
        QTRY_COMPARE(sword(), QString("3"));
        QVERIFY(old.seek(kSword));
        QVERIFY(old.putChar(9));
        old.close();
        settle();
        QCOMPARE(sword(), QString("3"));

        rewrite(file, with(loaded, {{kSword, 4}}), Rewrite::InPlace);
        QTRY_COMPARE(sword(), QString("4"));
    }

    // The emulator takes the file's folder away and brings it back: the view follows the file
    // again once it is back, the flag goes as soon as it holds the loaded values, and every save
    // after that is followed as before.
    void aFolderThatComesBackIsFollowedAgain_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("held");  // the old folder held open, so its end comes late
        QTest::newRow("deleted and made again") << "remake" << false;
        QTest::newRow("deleted and made again, held open") << "remake" << true;
        QTest::newRow("its parent deleted and made again") << "remake parent" << false;
        QTest::newRow("renamed away, another renamed in") << "swap" << false;
        QTest::newRow("emptied, another renamed over it, held open") << "over" << true;
    }
    void aFolderThatComesBackIsFollowedAgain() {
        QFETCH(QString, how);
        QFETCH(bool, held);
        const QString emu = dir.filePath("emu"), saves = emu + "/saves",
                      state = saves + "/castle.st0", incoming = dir.filePath("incoming");
        QDir(emu).removeRecursively();  // what an earlier row left
        QVERIFY(QDir().mkpath(saves));
        writeFile(state, loaded);
        openAt(state);
        HeldOpen holder(held ? saves : QString());
        QCOMPARE(holder.isOpen(), held);

        if (how == "swap") {
            QVERIFY(QDir().rename(saves, emu + "/saves.old"));
        } else {
            QVERIFY(QFile::remove(state));
            if (how == "remake") QVERIFY(QDir(saves).removeRecursively());
            if (how == "remake parent") QVERIFY(QDir(emu).removeRecursively());
        }
        QTRY_COMPARE_WITH_TIMEOUT(shownTitle(&*window), titled("castle.st0 (changed on disk)"),
                                  kFollowWait);

        if (how == "swap" || how == "over") {
            QVERIFY(QDir().mkpath(incoming));
            writeFile(incoming + "/castle.st0", loaded);
            QCOMPARE(::rename(QFile::encodeName(incoming), QFile::encodeName(saves)), 0);
        } else {
            // One level at a time, each seen on its own before the next comes.
            QVERIFY(QDir().mkpath(emu));
            QTest::qWait(50);
            QVERIFY(QDir().mkpath(saves));
            QTest::qWait(50);
            writeFile(state, loaded);
        }
        QTRY_COMPARE_WITH_TIMEOUT(shownTitle(&*window), titled("castle.st0"), kFollowWait);
        followsTwoMoreSaves(state);
    }

    // A file opened through a link in another folder: a rename over the link's target is seen
    // at once, though the emulator still holds the old file open; and so is the link turned to
    // another file.
    void aLinkIsFollowedToItsTarget() {
        const QString saves = dir.filePath("saves"), links = dir.filePath("links");
        QVERIFY(QDir().mkpath(saves));
        QVERIFY(QDir().mkpath(links));
        const QString target = saves + "/castle.st0", link = links + "/castle.st0";
        writeFile(target, loaded);
        QCOMPARE(::symlink("../saves/castle.st0", QFile::encodeName(link)), 0);
        openAt(link);

        {
            HeldOpen emulator(target);
            QVERIFY(emulator.isOpen());
            followsTwoMoreSaves(target);
        }
        if (QTest::currentTestFailed()) return;

        writeFile(saves + "/other.st0", with(loaded, {{kSword, 5}}));
        QCOMPARE(::symlink("../saves/other.st0", QFile::encodeName(link + ".new")), 0);
        QCOMPARE(::rename(QFile::encodeName(link + ".new"), QFile::encodeName(link)), 0);
        QTRY_COMPARE_WITH_TIMEOUT(sword(), QString("5"), kFollowWait);
        QDir(saves).removeRecursively();
        QDir(links).removeRecursively();
    }

    // Reload takes the flag away once the title carries it.
    void reloadClearsTheFlag() {
        openAndEdit();
        rewrite(file, with(loaded, {{kSword, 3}}), Rewrite::InPlace);
        QTRY_COMPARE(shownTitle(&*window), titled("castle.st0* (changed on disk)"));
        dialogs.fileChangedAnswers = {FileChangedAnswer::Reload};
        window->mnuSave_Click();
        QCOMPARE(sword(), QString("3"));
        QCOMPARE(shownTitle(&*window), titled("castle.st0"));
        QVERIFY(!window->changedOnDisk());
    }

    // The real message box: a warning with Save, Reload and Cancel; Cancel is the default, so
    // Enter writes nothing; Reload then shows the file's values.
    void theRealQuestionDefaultsToCancel() {
        QtUserDialogs real;
        MainWindow editor(real);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        writeFile(file, loaded);
        QTimer::singleShot(0, [this] {
            QFileDialog* dialog = nullptr;
            QTRY_VERIFY(dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
        });
        editor.mnuLoad_Click();
        QCOMPARE(editor.document().path(), QFile::encodeName(file));
        auto* a = editor.findChild<QComboBox*>("cmbA");
        typeInto(a, "Sword");
        const QByteArray newer = with(loaded, {{kSword, 3}});
        writeFile(file, newer);

        int seen = 0;
        const auto answerWith = [&seen](const char* how) {
            QTimer::singleShot(0, [&seen, how] {
                QMessageBox* box = nullptr;
                QTRY_VERIFY(box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
                QCOMPARE(box->windowTitle(), QString("File Changed"));
                QCOMPARE(box->icon(), QMessageBox::Warning);
                QStringList buttons;
                for (QAbstractButton* button : box->buttons()) buttons << button->text();
                buttons.sort();
                QCOMPARE(buttons, (QStringList{"&Cancel", "&Reload", "&Save"}));
                QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
                ++seen;
                if (QByteArray(how) == "Enter") QTest::keyClick(box, Qt::Key_Return);
                else
                    for (QAbstractButton* button : box->buttons())
                        if (button->text() == "&Reload") QTest::mouseClick(button, Qt::LeftButton);
            });
        };
        QTimer::singleShot(5000, [] {  // a box left open fails the test instead of hanging it
            if (QWidget* stuck = QApplication::activeModalWidget()) stuck->close();
        });
        answerWith("Enter");
        editor.mnuSave_Click();
        QCOMPARE(seen, 1);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(readFile(file), newer);
        QCOMPARE(a->currentText(), QString("Sword"));

        answerWith("Reload");
        editor.mnuSave_Click();
        QCOMPARE(seen, 2);
        QCOMPARE(readFile(file), newer);
        QCOMPARE(a->currentText(), QString("Hookshot"));
        QCOMPARE(editor.findChild<QLineEdit*>("txtSword")->text(), QString("3"));
    }
};

MORVANE_TEST_MAIN(FileChangedTest)
#include "file_changed_test.moc"
