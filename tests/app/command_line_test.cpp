// SPDX-License-Identifier: MIT
// What each command line asks for: the file as the system names it, --print, help, the version,
// and the refusals, each in one line.

#include <QDir>
#include <QFile>
#include <QTest>

#include "app/command_line.hpp"

using morvane::CommandLine;
using Action = CommandLine::Action;

Q_DECLARE_METATYPE(CommandLine::Action)

namespace {

// The working folder as the system names it, with a "/" after it.
QByteArray here() { return QFile::encodeName(QDir::currentPath()) + "/"; }

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void parses_data() {
        QTest::addColumn<QByteArrayList>("arguments");  // after the program's name
        QTest::addColumn<Action>("action");
        QTest::addColumn<QByteArray>("file");  // empty: none
        QTest::addColumn<bool>("json");
        QTest::addColumn<QString>("refusal");  // empty: none

        QTest::newRow("nothing") << QByteArrayList{} << Action::Run << QByteArray() << false
                                 << QString();
        QTest::newRow("-h") << QByteArrayList{"-h"} << Action::Help << QByteArray() << false
                            << QString();
        QTest::newRow("--help") << QByteArrayList{"--help"} << Action::Help << QByteArray() << false
                                << QString();
        QTest::newRow("help before a file") << QByteArrayList{"a.st0", "--help"} << Action::Help
                                            << QByteArray() << false << QString();
        QTest::newRow("-v") << QByteArrayList{"-v"} << Action::Version << QByteArray() << false
                            << QString();
        QTest::newRow("--version")
            << QByteArrayList{"--version"} << Action::Version << QByteArray() << false << QString();
        QTest::newRow("relative file") << QByteArrayList{"castle.st0"} << Action::Run
                                       << here() + "castle.st0" << false << QString();
        QTest::newRow("relative in a folder") << QByteArrayList{"saves/castle.st0"} << Action::Run
                                              << here() + "saves/castle.st0" << false << QString();
        QTest::newRow("absolute with blanks")
            << QByteArrayList{"/tmp/odd name.st0"} << Action::Run << QByteArray("/tmp/odd name.st0")
            << false << QString();
        QTest::newRow("bytes that are not UTF-8")
            << QByteArrayList{"/tmp/caf\xe9 \xff.st0"} << Action::Run
            << QByteArray("/tmp/caf\xe9 \xff.st0") << false << QString();
        QTest::newRow("a colon is no URL")
            << QByteArrayList{"a:b.st0"} << Action::Run << here() + "a:b.st0" << false << QString();
        QTest::newRow("a name like an option, after --")
            << QByteArrayList{"--", "-x.st0"} << Action::Run << here() + "-x.st0" << false
            << QString();
        QTest::newRow("file URL") << QByteArrayList{"file:///tmp/odd%20name.st0"} << Action::Run
                                  << QByteArray("/tmp/odd name.st0") << false << QString();
        QTest::newRow("file URL, not UTF-8")
            << QByteArrayList{"file:///tmp/caf%E9.st0"} << Action::Run
            << QByteArray("/tmp/caf\xe9.st0") << false << QString();
        QTest::newRow("file URL of localhost")
            << QByteArrayList{"file://localhost/tmp/a.st0"} << Action::Run
            << QByteArray("/tmp/a.st0") << false << QString();
        QTest::newRow("file URL of another host")
            << QByteArrayList{"file://example.net/tmp/a.st0"} << Action::Refuse << QByteArray()
            << false
            << "\"file://example.net/tmp/a.st0\" is not a file on this computer; Morvane opens "
               "local files only";
        QTest::newRow("another URL")
            << QByteArrayList{"https://example.net/castle.st0"} << Action::Refuse << QByteArray()
            << false
            << "\"https://example.net/castle.st0\" is not a file on this computer; Morvane "
               "opens local files only";
        QTest::newRow("two files") << QByteArrayList{"a.st0", "b.st0"} << Action::Refuse
                                   << QByteArray() << false << "one file at a time";
        QTest::newRow("unknown option") << QByteArrayList{"--frob", "a.st0"} << Action::Refuse
                                        << QByteArray() << false << "Unknown option 'frob'.";
        QTest::newRow("Qt's -style") << QByteArrayList{"-style", "fusion"} << Action::Refuse
                                     << QByteArray() << false << "Unknown option 'style'.";
        QTest::newRow("Qt's -platform")
            << QByteArrayList{"-platform", "xcb", "a.st0"} << Action::Refuse << QByteArray()
            << false << "Unknown option 'platform'.";
        QTest::newRow("--print") << QByteArrayList{"--print", "a.st0"} << Action::Print
                                 << here() + "a.st0" << false << QString();
        QTest::newRow("--print --json")
            << QByteArrayList{"--json", "--print", "/a.st0"} << Action::Print
            << QByteArray("/a.st0") << true << QString();
        QTest::newRow("--print of a file URL")
            << QByteArrayList{"--print", "file:///a%20b.st0"} << Action::Print
            << QByteArray("/a b.st0") << false << QString();
        QTest::newRow("--print without a file") << QByteArrayList{"--print"} << Action::Refuse
                                                << QByteArray() << false << "--print needs a FILE";
        QTest::newRow("--print of two files")
            << QByteArrayList{"--print", "a.st0", "b.st0"} << Action::Refuse << QByteArray()
            << false << "one file at a time";
        QTest::newRow("--json alone") << QByteArrayList{"--json", "a.st0"} << Action::Refuse
                                      << QByteArray() << false << "--json goes with --print";
        QTest::newRow("--set with --print")
            << QByteArrayList{"--print", "--set", "Tunic=1", "a.st0"} << Action::Refuse
            << QByteArray() << false << "--set, --tick and --apply do not go with --print";
        QTest::newRow("--tick with --print")
            << QByteArrayList{"--tick", "Max Hearts", "--print", "a.st0"} << Action::Refuse
            << QByteArray() << false << "--set, --tick and --apply do not go with --print";
        QTest::newRow("--set without a file")
            << QByteArrayList{"--set", "Tunic=1"} << Action::Refuse << QByteArray() << false
            << "--set, --tick and --apply need a FILE";
        QTest::newRow("--set without its value")
            << QByteArrayList{"a.st0", "--set"} << Action::Refuse << QByteArray() << false
            << "Missing value after '--set'.";
        QTest::newRow("--dry-run alone")
            << QByteArrayList{"--dry-run", "a.st0"} << Action::Refuse << QByteArray() << false
            << "--dry-run goes with --set, --tick or --apply";
        QTest::newRow("two --apply")
            << QByteArrayList{"--apply", "x.json", "--apply", "y.json", "a.st0"} << Action::Refuse
            << QByteArray() << false << "one --apply at a time";
        QTest::newRow("--set and two files")
            << QByteArrayList{"--set", "Tunic=1", "a.st0", "b.st0"} << Action::Refuse
            << QByteArray() << false << "one file at a time";
    }
    void parses() {
        QFETCH(QByteArrayList, arguments);
        QFETCH(Action, action);
        QFETCH(QByteArray, file);
        QFETCH(bool, json);
        QFETCH(QString, refusal);
        arguments.prepend("morvane");
        const CommandLine line = morvane::parseCommandLine(arguments);
        QCOMPARE(line.action, action);
        QCOMPARE(line.file.value_or(QByteArray()), file);
        QCOMPARE(line.json, json);
        QCOMPARE(line.refusal, refusal);
    }

    // Each option's value is its own, whatever it looks like; the file is the one argument left.
    void parsesEdits_data() {
        QTest::addColumn<QByteArrayList>("arguments");  // after the program's name
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QByteArray>("valuesFile");  // empty: none
        QTest::addColumn<bool>("dryRun");
        QTest::addColumn<QByteArray>("file");

        QTest::newRow("several --set, in order")
            << QByteArrayList{"--set", "Sword Level=3", "a.st0", "--set", "Position 1=Magic Powder"}
            << QStringList{"Sword Level=3", "Position 1=Magic Powder"} << QStringList{}
            << QByteArray() << false << here() + "a.st0";
        QTest::newRow("--set=, with = in the value")
            << QByteArrayList{"--set=Tunic=Red Tunic", "/a.st0"} << QStringList{"Tunic=Red Tunic"}
            << QStringList{} << QByteArray() << false << QByteArray("/a.st0");
        QTest::newRow("values that look like options or files")
            << QByteArrayList{"--set", "-x=1", "--tick", "b.st0", "/a.st0"} << QStringList{"-x=1"}
            << QStringList{"b.st0"} << QByteArray() << false << QByteArray("/a.st0");
        QTest::newRow("--tick twice and --dry-run")
            << QByteArrayList{"--dry-run", "--tick", "Max Hearts", "--tick", "have map", "/a.st0"}
            << QStringList{} << QStringList{"Max Hearts", "have map"} << QByteArray() << true
            << QByteArray("/a.st0");
        QTest::newRow("--apply, its name in bytes that are not UTF-8")
            << QByteArrayList{"--apply", "caf\xe9.json", "--set", "Tunic=1", "/a.st0"}
            << QStringList{"Tunic=1"} << QStringList{} << QByteArray("caf\xe9.json") << false
            << QByteArray("/a.st0");
        QTest::newRow("--apply=, with one dash")
            << QByteArrayList{"-apply=v.json", "/a.st0"} << QStringList{} << QStringList{}
            << QByteArray("v.json") << false << QByteArray("/a.st0");
    }
    void parsesEdits() {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QStringList, sets);
        QFETCH(QStringList, ticks);
        QFETCH(QByteArray, valuesFile);
        QFETCH(bool, dryRun);
        QFETCH(QByteArray, file);
        arguments.prepend("morvane");
        const CommandLine line = morvane::parseCommandLine(arguments);
        QCOMPARE(line.refusal, QString());
        QCOMPARE(line.action, Action::Edit);
        QCOMPARE(line.sets, sets);
        QCOMPARE(line.ticks, ticks);
        QCOMPARE(line.valuesFile.value_or(QByteArray()), valuesFile);
        QCOMPARE(line.valuesFile.has_value(), !valuesFile.isEmpty());
        QCOMPARE(line.dryRun, dryRun);
        QCOMPARE(line.file.value_or(QByteArray()), file);
    }

    void aRefusalIsOneLineWithTheUsage() {
        const CommandLine line = morvane::parseCommandLine({"morvane", "--frob", "--x"});
        QCOMPARE(morvane::refusalLine(line),
                 "morvane: Unknown options: frob, x (usage: morvane [FILE], morvane --print "
                 "[--json] FILE or morvane --set LABEL=VALUE … FILE)\n");
    }

    // Every option the parser takes is one that --help names, and the other way round.
    void helpNamesWhatIsTaken() {
        const QString help = morvane::helpText();
        for (const char* option :
             {"-h, --help", "-v, --version", "--print", "--json", "FILE", "--set LABEL=VALUE",
              "--tick OPTION", "--apply VALUES.json", "--dry-run"})
            QVERIFY2(help.contains(option), option);
        for (const char* word : {"-h", "--help", "-v", "--version", "--print"}) {
            const auto action = morvane::parseCommandLine({"morvane", word, "a.st0"}).action;
            QVERIFY2(action != Action::Refuse, word);
        }
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
