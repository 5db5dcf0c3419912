// SPDX-License-Identifier: MIT
// `morvane --print [--json] FILE...`, the real program run with no display: the values as the
// windows show them, in the windows' order, the errors in the words of the windows' messages,
// and several files as head prints them or as one JSON object.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

QByteArray stateWith(const std::map<std::uint32_t, std::uint8_t>& bytes) {
    QByteArray state(int(facts::kStateFileMinSize), '\0');
    for (int i = 0; i < state.size(); ++i) state[i] = char((i * 7 + 3) & 0xFF);
    for (const auto& [offset, value] : bytes) state[int(offset)] = char(value);
    return state;
}

// What a window shows for `byte` in a box of `table`: the code's name, or the decimal text.
QString shown(facts::Table table, std::uint8_t byte) {
    const auto texts = facts::textsOf(table);
    if (byte < texts.size()) return QString::fromUtf8(texts[byte].data(), texts[byte].size());
    return QString::number(byte);
}

QString endingShown(std::uint8_t byte) {
    if (byte == facts::kEndingOn) return "ON";
    if (byte == facts::kEndingOff) return "OFF";
    return QString::number(byte);
}

// Label and text of every printed value, in the windows' order: the main window's seven
// values, its ending switch, then the item editor's ten positions and the trade item.
QList<std::pair<QString, QString>> expectedValues(const QByteArray& state) {
    QList<std::pair<QString, QString>> values;
    for (std::size_t i = 0; i < facts::kValueControls.size(); ++i) {
        const facts::ValueControl& control = facts::kValueControls[i];
        if (i == 7)
            values.append({"See Ending Sequence",
                           endingShown(std::uint8_t(state[int(facts::kEndingSwitchOffset)]))});
        values.append({QString::fromUtf8(control.label.data(), control.label.size()),
                       shown(control.table, std::uint8_t(state[int(control.offset)]))});
    }
    return values;
}

}  // namespace

class PrintValuesTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private slots:
    void printsTheValues_data() {
        QTest::addColumn<QByteArray>("state");
        using facts::offsetOf;
        QTest::newRow("names and numbers, ending OFF")
            << stateWith({{offsetOf("AButtonItem"), 2},
                          {offsetOf("BButtonItem"), 13},
                          {offsetOf("SwordLevel"), 2},
                          {offsetOf("ShieldLevel"), 0},
                          {offsetOf("BraceletLevel"), 255},
                          {offsetOf("TunicColor"), 2},
                          {offsetOf("DungeonSmallKeys"), 3},
                          {offsetOf("InventorySlot4"), 2},
                          {offsetOf("InventorySlot10"), 0},
                          {offsetOf("TradeItem"), 14},
                          {facts::kEndingSwitchOffset, facts::kEndingOff}});
        QTest::newRow("codes without a name, ending ON")
            << stateWith({{offsetOf("AButtonItem"), 14},
                          {offsetOf("TunicColor"), 3},
                          {offsetOf("TradeItem"), 15},
                          {facts::kEndingSwitchOffset, facts::kEndingOn}});
        QTest::newRow("ending neither") << stateWith({{facts::kEndingSwitchOffset, 5}});
    }
    void printsTheValues() {
        QFETCH(QByteArray, state);
        write("odd name.st0", state);
        const auto values = expectedValues(state);

        QString lines;
        for (const auto& [label, text] : values) lines += label + ": " + text + "\n";
        const Run plain = runMorvane({"--print", path("odd name.st0")});
        QCOMPARE(plain.err, QByteArray());
        QCOMPARE(plain.status, 0);
        QCOMPARE(QString::fromUtf8(plain.out), lines);

        QString json = "{";
        for (const auto& [label, text] : values)
            json += QString(json.size() > 1 ? "," : "") + "\n  \"" + label + "\": \"" + text + "\"";
        json += "\n}\n";
        const Run asJson = runMorvane({"--print", "--json", path("odd name.st0")});
        QCOMPARE(asJson.status, 0);
        QCOMPARE(QString::fromUtf8(asJson.out), json);
    }

    void theExampleOfTheReadme() {
        using facts::offsetOf;
        write("castle.st0", stateWith({{offsetOf("SwordLevel"), 2},
                                       {offsetOf("InventorySlot4"), 2},
                                       {facts::kEndingSwitchOffset, facts::kEndingOff}}));
        const QByteArrayList lines = runMorvane({"--print", path("castle.st0")}).out.split('\n');
        QVERIFY(lines.contains("Sword Level: 2"));
        QVERIFY(lines.contains("Position 4: Bombs"));
        QVERIFY(lines.contains("See Ending Sequence: OFF"));
        QCOMPARE(lines.size(), 20);  // 19 values and the empty rest after the last newline
    }

    void errorsInTheWindowsWords_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");  // %1: the path
        for (const auto& file : morvane::test::unopenableFiles())
            QTest::newRow(file.row) << QString(file.name) << file.message;
    }
    void errorsInTheWindowsWords() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY(morvane::test::makeUnopenableFiles(dir.path()));
        for (const QStringList& options : {QStringList{"--print"}, {"--print", "--json"}}) {
            const Run run = runMorvane(options + QStringList{path(name)});
            QCOMPARE(run.status, 1);
            QCOMPARE(run.out, QByteArray());
            QCOMPARE(QString::fromUtf8(run.err), "morvane: " + message.arg(path(name)) + "\n");
        }
    }

    // Several files print as head prints them: each file's lines after "==> FILE <==", the name
    // as given, a blank line between two; a file that cannot be read is said on standard error
    // and the others are still printed.
    void severalFilesInText() {
        using facts::offsetOf;
        const QByteArray a = stateWith({{offsetOf("SwordLevel"), 2}});
        const QByteArray b = stateWith({{offsetOf("SwordLevel"), 3}, {offsetOf("TradeItem"), 4}});
        write("a.st0", a);
        write("b.st1", b);
        const QString url = "file://" + path("b.st1");
        const Run run = runMorvane({"--print", path("a.st0"), path("gone.st0"), url});
        QCOMPARE(QString::fromUtf8(run.err), "morvane: Cannot open \"" + path("gone.st0") +
                                                 "\": " + std::strerror(ENOENT) + "\n");
        QCOMPARE(run.status, 1);
        QCOMPARE(QString::fromUtf8(run.out),
                 "==> " + path("a.st0") + " <==\n" + runMorvane({"--print", path("a.st0")}).out +
                     "\n==> " + url + " <==\n" + runMorvane({"--print", path("b.st1")}).out);

        // The one file that can be read is printed as one of several, and a missing first file
        // puts no blank line before it.
        const Run second = runMorvane({"--print", path("gone.st0"), path("a.st0")});
        QCOMPARE(second.status, 1);
        QVERIFY2(second.out.startsWith("==> " + path("a.st0").toUtf8() + " <==\nA Button Slot"),
                 second.out.constData());
    }

    // As JSON, one object: each name as given is a key, that file's object as --print --json
    // prints it alone is the value, two blanks in.
    void severalFilesInJson() {
        using facts::offsetOf;
        write("a.st0", stateWith({{offsetOf("TunicColor"), 1}}));
        write("b \"q\".st1", stateWith({{offsetOf("TunicColor"), 2}}));
        const auto nested = [](QByteArray object) {
            object.chop(1);
            return object.replace("\n", "\n  ");
        };
        const QByteArray aAlone = runMorvane({"--print", "--json", path("a.st0")}).out;
        const QByteArray bAlone = runMorvane({"--print", "--json", path("b \"q\".st1")}).out;
        QVERIFY(aAlone.startsWith("{\n  \"A Button Slot\": "));

        const Run run = runMorvane({"--print", "--json", path("a.st0"), path("gone.st0"),
                                    path("b \"q\".st1"), path("a.st0")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.err.startsWith("morvane: Cannot open \""));
        const QByteArray bKey = path("b \\\"q\\\".st1").toUtf8();  // its quotes escaped
        QCOMPARE(run.out, "{\n  \"" + path("a.st0").toUtf8() + "\": " + nested(aAlone) + ",\n  \"" +
                              bKey + "\": " + nested(bAlone) + "\n}\n");

        // It reads as that object, the name given twice as one key.
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(run.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(object.keys(), (QStringList{path("a.st0"), path("b \"q\".st1")}));
        QCOMPARE(object.value(path("a.st0")).toObject(), QJsonDocument::fromJson(aAlone).object());
        QCOMPARE(object.value(path("b \"q\".st1")).toObject().value("Tunic").toString(),
                 QString("Blue Tunic"));

        // No file that can be read: an empty object, and the status says so.
        const Run none = runMorvane({"--print", "--json", path("gone.st0"), path("gone.st1")});
        QCOMPARE(none.status, 1);
        QCOMPARE(none.out, QByteArray("{}\n"));
        QCOMPARE(none.err.count('\n'), 2);
    }

    // Output that cannot be written is a failure, said in one line.
    void aFailedWriteExitsWithOne_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("--version") << QStringList{"--version"};
        QTest::newRow("--print") << QStringList{"--print", path("castle.st0")};
        QTest::newRow("--print --json") << QStringList{"--print", "--json", path("castle.st0")};
        QTest::newRow("--print of two files")
            << QStringList{"--print", path("castle.st0"), path("castle.st0")};
        QTest::newRow("--print --json of two files")
            << QStringList{"--print", "--json", path("castle.st0"), path("castle.st0")};
    }
    void aFailedWriteExitsWithOne() {
        QFETCH(QStringList, arguments);
        write("castle.st0", stateWith({}));
        const Run run = runMorvane(arguments, "/dev/full");
        QCOMPARE(run.status, 1);
        QCOMPARE(QString::fromUtf8(run.err), "morvane: cannot write to standard output: " +
                                                 QString(std::strerror(ENOSPC)) + "\n");
    }

    // Help, the version and every refusal need no display either, and a refusal shows no window:
    // it ends at once with status 2 and one line.
    void theCommandLineAloneNeedsNoDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");  // its start
        QTest::addColumn<QString>("err");  // its start
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: morvane [FILE]\n"
                                << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "Usage: morvane [FILE]\n" << QString();
        QTest::newRow("--version")
            << QStringList{"--version"} << 0 << "morvane " MORVANE_VERSION "\n"
            << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << "morvane " MORVANE_VERSION "\n"
                            << QString();
        QTest::newRow("unknown option")
            << QStringList{"--frob"} << 2 << QString() << "morvane: Unknown option 'frob' (usage: ";
        QTest::newRow("two files") << QStringList{"a.st0", "b.st0"} << 2 << QString()
                                   << "morvane: one file at a time (usage: ";
        QTest::newRow("the empty argument")
            << QStringList{""} << 2 << QString() << "morvane: an empty FILE names no file (usage: ";
        QTest::newRow("a URL cut by %00")
            << QStringList{"file:///tmp/on.st0%00junk"} << 2 << QString()
            << "morvane: \"file:///tmp/on.st0%00junk\" names no file: its path holds a NUL byte";
        QTest::newRow("a web address")
            << QStringList{"https://example.net/a.st0"} << 2 << QString()
            << "morvane: \"https://example.net/a.st0\" is not a file on this computer";
    }
    void theCommandLineAloneNeedsNoDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = runMorvane(arguments);
        QCOMPARE(run.status, status);
        QVERIFY2(QString::fromUtf8(run.out).startsWith(out), run.out.constData());
        if (out.isEmpty()) QCOMPARE(run.out, QByteArray());
        if (err.isEmpty()) {
            QCOMPARE(run.err, QByteArray());
        } else {
            QVERIFY2(QString::fromUtf8(run.err).startsWith(err), run.err.constData());
            QCOMPARE(run.err.count('\n'), 1);
            QVERIFY(run.err.endsWith('\n'));
        }
    }
};

QTEST_GUILESS_MAIN(PrintValuesTest)
#include "print_values_test.moc"
