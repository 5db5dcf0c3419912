// SPDX-License-Identifier: MIT
// `morvane --set / --tick / --apply [--dry-run] FILE`, the real program run with no display:
// exactly the named bytes change, every refusal in its words and exit status with nothing
// written, a values file's bound, a report that cannot be written, and the output of
// --print --json applied to another file makes both print alike.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "facts/state_facts.hpp"
#include "support/unopenable_files.hpp"

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The program with no display at all: it must need none. Its standard output goes to `out` when
// given.
Run runMorvane(const QStringList& arguments, const QString& out = QString()) {
    QProcess process;
    if (!out.isEmpty()) process.setStandardOutputFile(out);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(MORVANE_BINARY, arguments);
    if (!process.waitForFinished(20000)) return {};
    if (process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

using facts::offsetOf;

// A non-zero pattern, so a stray write shows, with the given bytes on top.
QByteArray stateWith(const std::map<std::uint32_t, std::uint8_t>& bytes) {
    QByteArray state(int(facts::kStateFileMinSize) + 100, '\0');
    for (int i = 0; i < state.size(); ++i) state[i] = char((i * 7 + 3) & 0xFF);
    for (const auto& [offset, value] : bytes) state[int(offset)] = char(value);
    return state;
}

// Offset -> new byte wherever two files differ.
std::map<std::uint32_t, std::uint8_t> changes(const QByteArray& before, const QByteArray& after) {
    std::map<std::uint32_t, std::uint8_t> changed;
    for (int i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i]) changed[std::uint32_t(i)] = std::uint8_t(after[i]);
    return changed;
}

}  // namespace

class ScriptedEditsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const QByteArray castle = stateWith({{offsetOf("SwordLevel"), 1},
                                         {offsetOf("BButtonItem"), 2},
                                         {offsetOf("InventorySlot1"), 0},
                                         {offsetOf("TunicColor"), 0},
                                         {facts::kEndingSwitchOffset, facts::kEndingOn}});

private slots:
    void init() {
        QFile::remove(path("castle.st0~"));
        write("castle.st0", castle);
    }

    void writesExactlyTheNamedBytes() {
        const Run run = runMorvane({"--set", "sword level=3", "--set", "Position 1=Magic Powder",
                                    "--set", "B Button Slot=bombs", "--tick", "MAX HEARTS",
                                    "--set=Tunic=blue tunic", path("castle.st0")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        // In --print's order, the options after; Bombs is already there and changes nothing.
        QCOMPARE(QString::fromUtf8(run.out), QString("Sword Level: 1 → 3\n"
                                                     "Tunic: Green Tunic → Blue Tunic\n"
                                                     "Position 1: Nothing → Magic Powder\n"
                                                     "Max Hearts: ticked\n"));
        const std::map<std::uint32_t, std::uint8_t> expected{
            {offsetOf("SwordLevel"), 3},       {offsetOf("TunicColor"), 2},
            {offsetOf("InventorySlot1"), 12},  {offsetOf("HeartBytes[1]"), 0x70},
            {offsetOf("HeartBytes[2]"), 0x14}, {offsetOf("HeartBytes[3]"), 0x00}};
        QCOMPARE(changes(castle, read("castle.st0")), expected);
        QCOMPARE(read("castle.st0").size(), castle.size());
    }

    void aDryRunWritesNothing() {
        const Run run = runMorvane(
            {"--dry-run", "--set", "Sword Level=3", "--tick", "Have Map", path("castle.st0")});
        QCOMPARE(run.status, 0);
        QCOMPARE(QString::fromUtf8(run.out), QString("Sword Level: 1 → 3\nHave Map: ticked\n"));
        QCOMPARE(read("castle.st0"), castle);
        QVERIFY(!QFile::exists(path("castle.st0~")));
    }

    void nothingToChangeWritesNothing() {
        const Run run = runMorvane(
            {"--set", "Sword Level=1", "--set", "See Ending Sequence=on", path("castle.st0")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, "Nothing to change: the file already holds every value named.\n");
        QCOMPARE(read("castle.st0"), castle);
        QVERIFY(!QFile::exists(path("castle.st0~")));
    }

    void refusalsWriteNothing_data() {
        QTest::addColumn<QStringList>("arguments");  // before the state file
        QTest::addColumn<QString>("valuesFile");     // written to v.json first, when not empty
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        const QString none;
        QTest::newRow("a name not in the list")
            << QStringList{"--set", "Sword Level=3", "--set", "B Button Slot=hookshott"} << none
            << 1
            << "morvane: B Button Slot: \"hookshott\" is neither a name from its list nor a whole "
               "number from 0 to 255\n";
        QTest::newRow("256") << QStringList{"--set", "Sword Level=256"} << none << 1
                             << "morvane: Sword Level: \"256\" is not a whole number from 0 to "
                                "255\n";
        QTest::newRow("an unknown label")
            << QStringList{"--set", "Sword=3"} << none << 2
            << "morvane: unknown label \"Sword\"; the labels are those of morvane --print\n";
        QTest::newRow("no equals sign")
            << QStringList{"--set", "Sword Level"} << none << 2
            << "morvane: --set \"Sword Level\" has no \"=\"; give LABEL=VALUE\n";
        QTest::newRow("an unknown option")
            << QStringList{"--tick", "Max Heart", "--set", "Sword Level=3"} << none << 2
            << "morvane: unknown option \"Max Heart\" for --tick; the options are named by their "
               "captions, as \"Max Hearts\" or \"Have Map\"\n";
        QTest::newRow("a bad value and an unknown label: both said, status 2")
            << QStringList{"--set", "Sword Level=x", "--set", "Swrod Level=1"} << none << 2
            << "morvane: Sword Level: \"x\" is not a whole number from 0 to 255\n"
               "morvane: unknown label \"Swrod Level\"; the labels are those of morvane --print\n";
        const QString json = "--apply";
        QTest::newRow("not JSON")
            << QStringList{json} << "Sword Level=3" << 2
            << "morvane: %1 is not one JSON object: illegal value at byte 1\n";
        QTest::newRow("not an object") << QStringList{json} << "[1, 2]" << 2
                                       << "morvane: %1 is not one JSON object but an array\n";
        QTest::newRow("a key given twice")
            << QStringList{json} << "{\"Tunic\": \"Red Tunic\", \"Tunic\": \"Blue Tunic\"}" << 2
            << "morvane: %1: key \"Tunic\" is given twice\n";
        QTest::newRow("an unknown key")
            << QStringList{json} << "{\"Tunic\": 1, \"Sword\": 2}" << 2
            << "morvane: %1: unknown key \"Sword\"; the keys are the labels of morvane --print "
               "and the options' captions\n";
        QTest::newRow("a value of the wrong kind")
            << QStringList{json} << "{\"Tunic\": 1, \"Max Hearts\": \"yes\"}" << 1
            << "morvane: %1: Max Hearts: a string is neither true (tick) nor false\n";
        QTest::newRow("a values file that is missing")
            << QStringList{json, "missing.json"} << none << 1
            << "morvane: cannot read missing.json: No such file or directory\n";
    }
    void refusalsWriteNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, valuesFile);
        QFETCH(int, status);
        QFETCH(QString, err);
        if (arguments.last() == "--apply") {
            write("v.json", valuesFile.toUtf8());
            arguments.append(path("v.json"));
        }
        const Run run = runMorvane(arguments + QStringList{path("castle.st0")});
        if (err.contains("%1")) err = err.arg(path("v.json"));
        QCOMPARE(QString::fromUtf8(run.err), err);
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(read("castle.st0"), castle);
        QVERIFY(!QFile::exists(path("castle.st0~")));
    }

    // A report that cannot be written fails the run, and when the file was written its line
    // says so: exit status 1 alone would read as nothing written.
    void aReportThatCannotBeWritten_data() {
        QTest::addColumn<QStringList>("arguments");  // before the state file
        QTest::addColumn<bool>("written");
        QTest::newRow("written") << QStringList{"--set", "Sword Level=3"} << true;
        QTest::newRow("a dry run") << QStringList{"--dry-run", "--set", "Sword Level=3"} << false;
        QTest::newRow("nothing to change") << QStringList{"--set", "Sword Level=1"} << false;
    }
    void aReportThatCannotBeWritten() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, written);
        const Run run = runMorvane(arguments + QStringList{path("castle.st0")}, "/dev/full");
        const QString reason = QString::fromUtf8(std::strerror(ENOSPC));
        QCOMPARE(QString::fromUtf8(run.err),
                 written
                     ? "morvane: \"" + path("castle.st0") +
                           "\" was written, but what changed could not be written to "
                           "standard output: " +
                           reason + "\n"
                     : "morvane: cannot write what changed to standard output: " + reason + "\n");
        QCOMPARE(run.status, 1);
        QCOMPARE(read("castle.st0") != castle, written);
        QCOMPARE(QFile::exists(path("castle.st0~")), written);
    }

    // A values file is read up to 1 MiB and one byte, no further: one larger is refused at
    // once, and so are /dev/zero and a pipe whose writer never stops, which used to fill the
    // memory until the program aborted.
    void aValuesFileLargerThan1MiB_data() {
        QTest::addColumn<QString>("valuesFile");  // in the test's folder, or a path from /
        QTest::newRow("1 MiB and one byte") << "big.json";
        QTest::newRow("/dev/zero") << "/dev/zero";
        QTest::newRow("a pipe that never ends") << "endless.json";
    }
    void aValuesFileLargerThan1MiB() {
        QFETCH(QString, valuesFile);
        // Valid JSON but for its size: a blank more than 1 MiB allows.
        QByteArray big = "{\"Sword Level\": 3}";
        big += QByteArray(1024 * 1024 + 1 - big.size(), ' ');
        write("big.json", big);
        QProcess writer;  // writes zeros into the pipe until its reader closes it
        if (valuesFile == "endless.json") {
            QFile::remove(path("endless.json"));
            QCOMPARE(::mkfifo(QFile::encodeName(path("endless.json")).constData(), 0600), 0);
            writer.start("sh", {"-c", "exec cat /dev/zero > \"$0\"", path("endless.json")});
            QVERIFY(writer.waitForStarted(5000));
        }
        const QString file = valuesFile.startsWith('/') ? valuesFile : path(valuesFile);
        const Run run = runMorvane({"--apply", file, path("castle.st0")});
        QCOMPARE(QString::fromUtf8(run.err),
                 "morvane: " + file + " is larger than 1 MiB, more than a values file may hold\n");
        QCOMPARE(run.status, 2);
        QCOMPARE(read("castle.st0"), castle);
        QVERIFY(!QFile::exists(path("castle.st0~")));
        if (writer.state() != QProcess::NotRunning) {
            // The reader has closed the pipe: the writer ends on its broken pipe.
            QVERIFY2(writer.waitForFinished(5000), "the pipe's writer still runs");
        }
        // Exactly 1 MiB is still taken.
        big.chop(1);
        write("big.json", big);
        const Run taken = runMorvane({"--apply", path("big.json"), path("castle.st0")});
        QCOMPARE(taken.err, QByteArray());
        QCOMPARE(taken.status, 0);
        QCOMPARE(taken.out, QByteArray("Sword Level: 1 → 3\n"));
    }

    void filesThatHoldNoStateInTheWordsOfPrint_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");  // %1: the path
        for (const auto& file : morvane::test::unopenableFiles())
            QTest::newRow(file.row) << QString(file.name) << file.message;
    }
    void filesThatHoldNoStateInTheWordsOfPrint() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY(morvane::test::makeUnopenableFiles(dir.path()));
        // Only a regular file is read here: opening the FIFO would wait for a writer.
        const bool regular = QFileInfo(path(name)).isFile();
        const QByteArray before = regular ? read(name) : QByteArray();
        const Run run = runMorvane({"--set", "Sword Level=3", path(name)});
        QCOMPARE(QString::fromUtf8(run.err), "morvane: " + message.arg(path(name)) + "\n");
        QCOMPARE(run.status, 1);
        if (regular) QCOMPARE(read(name), before);
        QVERIFY(!QFile::exists(path(name + "~")));
    }

    // The whole output of --print --json of one slot applies to another as it is, and --print
    // then prints the same for both; a byte with no name (the ending switch at 5, an item 20)
    // travels as its number.
    void printJsonAppliesToAnotherFile() {
        write("a.st0", stateWith({{offsetOf("AButtonItem"), 6},
                                  {offsetOf("BButtonItem"), 20},
                                  {offsetOf("SwordLevel"), 2},
                                  {offsetOf("TunicColor"), 2},
                                  {offsetOf("TradeItem"), 14},
                                  {offsetOf("InventorySlot10"), 13},
                                  {facts::kEndingSwitchOffset, 5}}));
        write("b.st0", castle);
        const Run json = runMorvane({"--print", "--json", path("a.st0")});
        QCOMPARE(json.status, 0);
        write("a.json", json.out);

        const Run apply = runMorvane({"--apply", path("a.json"), path("b.st0")});
        QCOMPARE(apply.err, QByteArray());
        QCOMPARE(apply.status, 0);
        QVERIFY(apply.out.contains("See Ending Sequence: ON → 5\n"));
        const Run printA = runMorvane({"--print", path("a.st0")});
        const Run printB = runMorvane({"--print", path("b.st0")});
        QCOMPARE(printB.status, 0);
        QCOMPARE(printB.out, printA.out);
        // Only the 19 printed fields can have changed.
        for (const auto& [offset, byte] : changes(castle, read("b.st0"))) {
            bool printed = offset == facts::kEndingSwitchOffset;
            for (const facts::ValueControl& control : facts::kValueControls)
                printed = printed || control.offset == offset;
            QVERIFY2(printed, QByteArray::number(offset, 16).constData());
        }

        // Again: nothing left to change.
        const Run again = runMorvane({"--apply", path("a.json"), path("b.st0")});
        QCOMPARE(again.status, 0);
        QVERIFY(again.out.startsWith("Nothing to change"));
    }

    void theCommandLineWinsOverTheValuesFile() {
        write("v.json", "{\"Sword Level\": 2, \"shield level\": \"4\", \"Max Rupees\": false}");
        const Run run = runMorvane({"--apply", path("v.json"), "--set", "Sword Level=3", "--tick",
                                    "Max Rupees", path("castle.st0")});
        QCOMPARE(run.status, 0);
        const QByteArray now = read("castle.st0");
        QCOMPARE(std::uint8_t(now[int(offsetOf("SwordLevel"))]), 3);
        QCOMPARE(std::uint8_t(now[int(offsetOf("ShieldLevel"))]), 4);
        QCOMPARE(std::uint8_t(now[int(offsetOf("RupeeBytes[2]"))]), 0x99);
    }
};

QTEST_GUILESS_MAIN(ScriptedEditsTest)
#include "scripted_edits_test.moc"
