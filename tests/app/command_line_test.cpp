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

    void aRefusalIsOneLineWithTheUsage() {
        const CommandLine line = morvane::parseCommandLine({"morvane", "--frob", "--x"});
        QCOMPARE(morvane::refusalLine(line),
                 "morvane: Unknown options: frob, x (usage: morvane [FILE] or morvane --print "
                 "[--json] FILE)\n");
    }

    // Every option the parser takes is one that --help names, and the other way round.
    void helpNamesWhatIsTaken() {
        const QString help = morvane::helpText();
        for (const char* option : {"-h, --help", "-v, --version", "--print", "--json", "FILE"})
            QVERIFY2(help.contains(option), option);
        for (const char* word : {"-h", "--help", "-v", "--version", "--print"}) {
            const auto action = morvane::parseCommandLine({"morvane", word, "a.st0"}).action;
            QVERIFY2(action != Action::Refuse, word);
        }
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
