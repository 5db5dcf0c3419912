// SPDX-License-Identifier: MIT
// The backup that the first save of a session keeps, and File > Restore Backup.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#include "facts/state_facts.hpp"
#include "support/recording_calls.hpp"
#include "window_test_support.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane;
using namespace morvane::ui;

namespace {

const int kAButton = int(facts::offsetOf("AButtonItem")),
          kSword = int(facts::offsetOf("SwordLevel")),
          kShield = int(facts::offsetOf("ShieldLevel")),
          kBracelet = int(facts::offsetOf("BraceletLevel")),
          kHearts = int(facts::offsetOf("HeartBytes[1]")),
          kEnding = int(facts::kEndingSwitchOffset);

QByteArray with(QByteArray state, std::initializer_list<std::pair<int, int>> bytes) {
    for (const auto& [offset, value] : bytes) state[offset] = static_cast<char>(value);
    return state;
}

class BackupRestoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::optional<test::RecordingCalls> recording;
    std::unique_ptr<MainWindow> window;
    const QByteArray original = with(patternState(), {{kAButton, 6}, {kSword, 1}, {kEnding, 0x0B}});
    const QString file = dir.filePath("castle.st0");

    void open(const QString& path) {
        dialogs.chosenFiles.push_back(path);
        window->mnuLoad_Click();
    }
    void saveSword(const QString& level) {
        typeInto(window->findChild<QLineEdit*>("txtSword"), level);
        window->mnuSave_Click();
        QCOMPARE(dialogs.messages.back().title, QString("File Saved"));
    }
    QAction* restoreAction() { return window->findChild<QAction*>("mnuRestore"); }
    QStringList names() { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void init() {
        dialogs = ScriptedDialogs{};
        recording.emplace();
        window = std::make_unique<MainWindow>(dialogs, recording->calls());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        for (const QString& name : names()) QFile::remove(dir.filePath(name));
        writeFile(file, original);
    }
    void cleanup() { window.reset(); }

    // The backup keeps the file as it was before the session's first write: later saves leave
    // it alone, a new session replaces it, and the follow takes none of it for a change.
    void theFirstSaveOfASessionKeepsTheFileAsItWas() {
        QVERIFY(
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        open(file);
        QVERIFY(!restoreAction()->isEnabled());
        saveSword("3");
        QCOMPARE(readFile(file + "~"), original);
        QCOMPARE(QFileInfo(file + "~").permissions(), QFileInfo(file).permissions());
        QVERIFY(restoreAction()->isEnabled());
        saveSword("4");
        QCOMPARE(readFile(file + "~"), original);

        const QByteArray beforeSecondSession = readFile(file);
        open(file);
        saveSword("5");
        QCOMPARE(readFile(file + "~"), beforeSecondSession);
        QCOMPARE(names(), (QStringList{"castle.st0", "castle.st0~"}));  // nothing else left
        QTest::qWait(3 * FileFollower::kQuietPeriod.count());
        QVERIFY(!window->changedOnDisk());
        QCOMPARE(shownTitle(window.get()), QString("castle.st0 \u2014 Morvane"));
    }

    // A file whose name ends in "~" is a backup already: saving into it keeps none of it.
    void aBackupSavedIntoKeepsNoBackupOfItself() {
        writeFile(file + "~", original);
        open(file + "~");
        saveSword("3");
        QCOMPARE(names(), (QStringList{"castle.st0", "castle.st0~"}));
    }

    // When no backup can be kept, Save asks first; Cancel writes nothing, Save Anyway saves.
    void withoutABackupSaveAsksFirst_data() {
        QTest::addColumn<bool>("anyway");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Save Anyway") << true;
    }
    void withoutABackupSaveAsksFirst() {
        QFETCH(bool, anyway);
        open(file);
        recording->log.newFileErrno = EROFS;  // as in a read-only folder
        dialogs.confirmAnswers = {anyway};
        typeInto(window->findChild<QLineEdit*>("txtSword"), "3");
        window->mnuSave_Click();
        const auto question = dialogs.messages.front();
        QCOMPARE(question.title, QString("Backup Failed"));
        QCOMPARE(question.text,
                 QString("Morvane could not keep a backup of \"castle.st0\": cannot make a file "
                         "in its folder: Read-only file system. Save without a backup?"));
        QCOMPARE(dialogs.confirmTexts.front(), QString("Save &Anyway"));
        QCOMPARE(readFile(file), anyway ? with(original, {{kSword, 3}}) : original);
        QCOMPARE(dialogs.messages.size(), std::size_t(anyway ? 2 : 1));
        QCOMPARE(names(), QStringList{"castle.st0"});
    }

    // Restore lists what differs, writes the backup's bytes back at the fields alone, and shows
    // what the file then holds.
    void restoreWritesTheFieldsBack_data() {
        QTest::addColumn<bool>("restore");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Restore") << true;
    }
    void restoreWritesTheFieldsBack() {
        QFETCH(bool, restore);
        open(file);
        QTest::mouseClick(window->findChild<QCheckBox*>("chkHearts"), Qt::LeftButton);
        saveSword("7");  // the backup holds the original
        // The emulator saves meanwhile, inside the fields and outside them.
        const QByteArray now = with(readFile(file), {{kAButton, 9}, {0, 0x42}});
        writeFile(file, now);
        QTRY_COMPARE_WITH_TIMEOUT(window->findChild<QComboBox*>("cmbA")->currentText(),
                                  QString("Ocarina"), 2000);
        dialogs.messages.clear();
        recording->log.calls.clear();
        recording->log.pwriteSizes.clear();
        dialogs.confirmAnswers = {restore};

        window->mnuRestore_Click();
        QCOMPARE(dialogs.messages.front().title, QString("Restore Backup"));
        QCOMPARE(dialogs.messages.front().text,
                 QString("Restore the values of \"castle.st0\" from its backup \"castle.st0~\"?\n"
                         "A Button Slot: Hookshot in the backup, Ocarina now\n"
                         "Sword Level: 1 in the backup, 7 now\n"
                         "Max Hearts: %1, %2, %3 in the backup, 112, 20, 0 now\n"
                         "\n"
                         "Restore writes the backup's values back into the file; everything "
                         "else in it stays as it is now.")
                     .arg(quint8(original[kHearts]))
                     .arg(quint8(original[kHearts + 1]))
                     .arg(quint8(original[kHearts + 2])));
        QCOMPARE(dialogs.confirmTexts.front(), QString("&Restore"));
        if (!restore) {
            QCOMPARE(readFile(file), now);
            QCOMPARE(recording->log.count("pwrite"), std::size_t(0));
            return;
        }
        // Each field back as in the backup, in one write, and every other byte as it is now.
        QByteArray expected = original;
        expected[0] = 0x42;
        QCOMPARE(readFile(file), expected);
        QCOMPARE(recording->log.count("pwrite"), std::size_t(1));
        QCOMPARE(recording->log.count("fsync"), std::size_t(1));
        QCOMPARE(window->findChild<QComboBox*>("cmbA")->currentText(), QString("Hookshot"));
        QCOMPARE(window->findChild<QLineEdit*>("txtSword")->text(), QString("1"));
        QCOMPARE(readFile(file + "~"), original);
        QTest::qWait(3 * FileFollower::kQuietPeriod.count());  // its own write is no change
        QVERIFY(!window->changedOnDisk());
        QCOMPARE(shownTitle(window.get()), QString("castle.st0 \u2014 Morvane"));
    }

    // With edits in the view, the question about them comes first, and offers no Save: saving
    // them would replace the very backup that Restore writes back. The look at the file comes
    // after it, so the Restore question shows what another program wrote meanwhile.
    void restoreAsksAboutEditsFirst_data() {
        QTest::addColumn<bool>("discard");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Discard and Restore") << true;
    }
    void restoreAsksAboutEditsFirst() {
        QFETCH(bool, discard);
        open(file);
        saveSword("7");
        typeInto(window->findChild<QLineEdit*>("txtShield"), "2");
        dialogs.messages.clear();
        dialogs.confirmAnswers = {discard, false};
        dialogs.whileConfirming = {[&] { writeFile(file, with(readFile(file), {{kAButton, 9}})); }};
        window->mnuRestore_Click();
        QCOMPARE(dialogs.messages.front().title, QString("Unsaved Changes"));
        QCOMPARE(dialogs.messages.front().text,
                 QString("Discard your changes to \"castle.st0\" and restore its backup?\n\n"
                         "Your changes to Shield Level will be lost."));
        QCOMPARE(dialogs.confirmTexts.front(), QString("&Discard and Restore"));
        QCOMPARE(dialogs.messages.size(), std::size_t(discard ? 2 : 1));
        if (discard)
            QVERIFY2(dialogs.messages.back().text.contains("Hookshot in the backup, Ocarina now"),
                     qPrintable(dialogs.messages.back().text));
        QCOMPARE(readFile(file).at(kSword), char(7));
        QCOMPARE(readFile(file + "~"), original);
    }

    // Restore never replaces the backup it restores from: not as the session's first write, not
    // after edits, and not by a save later in the same session.
    void restoreKeepsItsBackup_data() {
        QTest::addColumn<bool>("edits");
        QTest::newRow("no edits") << false;
        QTest::newRow("edits") << true;
    }
    void restoreKeepsItsBackup() {
        QFETCH(bool, edits);
        const QByteArray earlier = with(original, {{kSword, 74}, {kShield, 4}, {0, 0x11}});
        writeFile(file + "~", earlier);  // from an earlier session
        open(file);
        if (edits) typeInto(window->findChild<QLineEdit*>("txtShield"), "5");
        dialogs.confirmAnswers = edits ? std::deque<bool>{true, true} : std::deque<bool>{true};
        window->mnuRestore_Click();
        QVERIFY2(dialogs.messages.back().text.contains("Sword Level: 74 in the backup, 1 now"),
                 qPrintable(dialogs.messages.back().text));
        QCOMPARE(readFile(file + "~"), earlier);
        QCOMPARE(readFile(file).at(kSword), char(74));
        QCOMPARE(window->findChild<QLineEdit*>("txtSword")->text(), QString("74"));

        saveSword("3");
        QCOMPARE(readFile(file + "~"), earlier);
        QCOMPARE(names(), (QStringList{"castle.st0", "castle.st0~"}));
    }

    // Another program writes while the Restore question is open: it is asked again with what the
    // file holds then, and only that answer writes.
    void aWriteUnderTheRestoreQuestionAsksAgain() {
        open(file);
        saveSword("7");
        dialogs.messages.clear();
        dialogs.confirmAnswers = {true, true};
        dialogs.whileConfirming = {[&] { writeFile(file, with(readFile(file), {{kAButton, 9}})); }};
        window->mnuRestore_Click();
        QCOMPARE(dialogs.messages.size(), std::size_t(2));
        QVERIFY(!dialogs.messages.front().text.contains("Ocarina"));
        QVERIFY2(dialogs.messages.back().text.contains("Hookshot in the backup, Ocarina now"),
                 qPrintable(dialogs.messages.back().text));
        QCOMPARE(readFile(file), original);
    }

    // A write while "Backup Failed" is open is never written over: Save Anyway looks again and
    // asks "File Changed".
    void aWriteUnderBackupFailedIsNotWrittenOver() {
        QVERIFY(QDir(dir.path()).mkdir("castle.st0~"));  // no backup can take that name
        open(file);
        typeInto(window->findChild<QLineEdit*>("txtSword"), "3");
        const QByteArray emulators = with(original, {{kShield, 99}, {kBracelet, 77}});
        dialogs.confirmAnswers = {true};
        dialogs.whileConfirming = {[&] { writeFile(file, emulators); }};
        window->mnuSave_Click();
        QCOMPARE(dialogs.messages.at(0).title, QString("Backup Failed"));
        QCOMPARE(dialogs.messages.at(1).title, QString("File Changed"));  // answered Cancel
        QVERIFY2(dialogs.messages.at(1).text.contains("Shield Level"),
                 qPrintable(dialogs.messages.at(1).text));
        QCOMPARE(dialogs.messages.size(), std::size_t(2));
        QCOMPARE(readFile(file), emulators);
        QDir(dir.path()).rmdir("castle.st0~");
    }

    // The emulator renames a new state over the file while the save copies it for the backup:
    // the save writes into the file that now has the name, not into the one it had opened.
    void aFileRenamedOverDuringTheSaveGetsTheWrite() {
        open(file);
        typeInto(window->findChild<QLineEdit*>("txtSword"), "3");
        const QByteArray emulators = with(original, {{0, 0x42}});  // outside the fields
        int preads = 0;  // the look before the question, then the backup's copy
        recording->log.afterPread = [&](std::size_t) {
            if (++preads != 2) return;
            writeFile(file + ".new", emulators);
            QVERIFY(std::rename(QFile::encodeName(file + ".new"), QFile::encodeName(file)) == 0);
        };
        window->mnuSave_Click();
        recording->log.afterPread = nullptr;
        QCOMPARE(dialogs.messages.back().title, QString("File Saved"));
        QCOMPARE(readFile(file), with(emulators, {{kSword, 3}}));
    }

    // A save that cannot write leaves the old backup exactly as it was.
    void aSaveThatCannotWriteKeepsTheOldBackup() {
        const QByteArray earlier = with(original, {{kSword, 74}});
        writeFile(file + "~", earlier);
        open(file);
        recording->log.writeOpenErrno = EACCES;
        typeInto(window->findChild<QLineEdit*>("txtSword"), "3");
        window->mnuSave_Click();
        QCOMPARE(dialogs.messages.back().title, QString("Save Failed"));
        QCOMPARE(readFile(file + "~"), earlier);
        QCOMPARE(readFile(file), original);
        QCOMPARE(names(), (QStringList{"castle.st0", "castle.st0~"}));
    }
};

}  // namespace

MORVANE_TEST_MAIN(BackupRestoreTest)
#include "backup_restore_test.moc"
