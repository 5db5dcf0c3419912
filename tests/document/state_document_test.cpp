// SPDX-License-Identifier: MIT
// The open state file, without any window: what opening keeps, what the follow sees when another
// program (the emulator saving state) writes the file, and when two looks found the same.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "document/state_document.hpp"
#include "facts/state_facts.hpp"

using namespace morvane;

namespace {

// Offsets come from the independent facts table by field name; offsetOf throws on an unknown name,
// so a misspelt name stops the test program before any slot runs.
const int kSword = int(facts::offsetOf("SwordLevel"));
const int kFlippers = int(facts::offsetOf("Flippers"));

// Builds a complete state file of exactly kStateFileMinSize bytes with only the sword byte chosen,
// so level 5 puts 5 at the SwordLevel offset and leaves every other byte as in level 2.
QByteArray stateWithSword(int level) {
    QByteArray bytes(int(facts::kStateFileMinSize), '\0');
    // A varying byte pattern rather than zeros, so the fields hold mixed values and equal files
    // differ only where a row changes them.
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    bytes[kSword] = static_cast<char>(level);
    return bytes;
}

// A failing check returns from this helper only; the slot goes on, but Qt Test still marks it
// failed.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Reads the text the sword box shows, through the program's own control index.
std::string swordText(const LoadedState& state) {
    return state.texts[valueIndex(Control::txtSword)];
}

}  // namespace

class StateDocumentTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Set from dir, which is declared just above and so is built first.
    QString file = dir.filePath("castle.st0");

private slots:
    // Runs before every slot and data row, so each starts from a sword-level-2 file even after a
    // row removed it or put a folder in its place.
    void init() { writeFile(file, stateWithSword(2)); }

    void openKeepsTheChosenBytesAndAFailureChangesNothing() {
        StateDocument document;
        QVERIFY(!document.isOpen());
        document.open(QFile::encodeName(file));
        QCOMPARE(document.path(), QFile::encodeName(file));
        QCOMPARE(document.fileName(), QString("castle.st0"));
        QCOMPARE(document.folder(), dir.path());
        QCOMPARE(swordText(document.atLoad()), std::string("2"));

        // A failed open throws, and the checks after it show the earlier file and its loaded
        // values are still the document's.
        QVERIFY_THROWS_EXCEPTION(StateError,
                                 document.open(QFile::encodeName(dir.filePath("gone.st0"))));
        QCOMPARE(document.path(), QFile::encodeName(file));
        QCOMPARE(swordText(document.atLoad()), std::string("2"));
    }

    // The title and the messages show a name's control characters written out; the path keeps
    // the name's own bytes.
    void theShownNameWritesOutControlCharacters() {
        // The name holds a newline, markup and an escape sequence as raw bytes.
        const QByteArray path = QFile::encodeName(dir.path()) + "/a\n<i>b\x1b[2J.st0";
        writeFile(QFile::decodeName(path), stateWithSword(2));
        StateDocument document;
        document.open(path);
        QCOMPARE(document.path(), path);
        // The newline and the escape byte come out as \n and \x1b; the markup characters stay as
        // they are.
        QCOMPARE(document.fileName(), QString("a\\n<i>b\\x1b[2J.st0"));
    }

    // What one look after the writes finds: the changed flag, and the newer values when the
    // file still holds values.
    void eachLookSaysWhatTheFileHolds_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("newerSword");  // empty: no newer values
        QTest::newRow("the same bytes") << "same" << false << "";
        // Per these rows, a changed Flippers byte alone does not count as a change, while a
        // changed sword level does and brings newer values.
        QTest::newRow("an option byte only") << "option" << false << "";
        QTest::newRow("a saved field") << "field" << true << "5";
        QTest::newRow("removed") << "removed" << true << "";
        QTest::newRow("cut short") << "short" << true << "";
        QTest::newRow("a folder in its place") << "folder" << true << "";
    }
    void eachLookSaysWhatTheFileHolds() {
        QFETCH(QString, what);
        QFETCH(bool, changed);
        QFETCH(QString, newerSword);
        StateDocument document;
        document.open(QFile::encodeName(file));
        QSignalSpy looks(&document, &StateDocument::lookedAgain);

        if (what == "same") writeFile(file, stateWithSword(2));
        else if (what == "option") writeFile(file, stateWithSword(2).replace(kFlippers, 1, "\1"));
        else if (what == "field") writeFile(file, stateWithSword(5));
        else if (what == "removed") QVERIFY(QFile::remove(file));
        else if (what == "short") writeFile(file, stateWithSword(2).left(1000));
        else {
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir(dir.path()).mkdir("castle.st0"));
        }
        // Waits up to two seconds for the document's own look; QSignalSpy runs the event loop
        // while it waits.
        QVERIFY(looks.wait(2000));
        QCOMPARE(looks.size(), 1);  // one look once the writes are quiet
        QCOMPARE(document.changedOnDisk(), changed);
        QCOMPARE(bool(document.newerOnDisk()), !newerSword.isEmpty());
        // The values from opening stay in place until acceptNewerOnDisk takes the newer ones.
        QCOMPARE(swordText(document.atLoad()), std::string("2"));  // until taken
        if (document.newerOnDisk()) {
            QCOMPARE(QString::fromStdString(swordText(*document.newerOnDisk())), newerSword);
            document.acceptNewerOnDisk();
            QCOMPARE(QString::fromStdString(swordText(document.atLoad())), newerSword);
            QVERIFY(!document.changedOnDisk());
            // After taking them, a fresh read of the file matches what the document now holds.
            QVERIFY(document.asLoaded(document.readNow()));
        }
        // Only the folder row leaves a directory here; on other rows castle.st0 is a file, and
        // rmdir leaves it alone.
        QDir(dir.path()).rmdir("castle.st0");
    }

    void twoLooksAreTheSameWhenEverySavedFieldIs() {
        StateOnDisk a{StateOnDisk::Presence::Present, 0, {}};
        StateOnDisk b = a;
        QVERIFY(sameOnDisk(a, b));
        b.state.savedFields[3] = 1;
        QVERIFY(!sameOnDisk(a, b));
        b.state.texts[0] = "shown text only";  // the bytes decide, not the texts
        b.state.savedFields = a.state.savedFields;
        QVERIFY(sameOnDisk(a, b));

        const StateOnDisk missing{StateOnDisk::Presence::Missing, 0, {}};
        // Two too-short files match only when their lengths match.
        const StateOnDisk short1000{StateOnDisk::Presence::TooShort, 1000, {}};
        const StateOnDisk short2000{StateOnDisk::Presence::TooShort, 2000, {}};
        QVERIFY(sameOnDisk(missing, missing));
        QVERIFY(!sameOnDisk(missing, a));
        QVERIFY(sameOnDisk(short1000, short1000));
        QVERIFY(!sameOnDisk(short1000, short2000));
    }
};

// Runs the slots with a QCoreApplication, whose event loop the signal waits need.
QTEST_GUILESS_MAIN(StateDocumentTest)
#include "state_document_test.moc"
