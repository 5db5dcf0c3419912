// SPDX-License-Identifier: MIT
// What each command line asks for: the file as the system names it, --print, help, the version,
// and the refusals, each in one line.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/command_line.hpp"

using morvane::CommandLine;
using Action = CommandLine::Action;

// QFETCH and addColumn need the enum registered as a metatype before it can go in a data column.
Q_DECLARE_METATYPE(CommandLine::Action)

namespace {

// The refusal text for any argument that is a URL but not of a local file, built here so that rows
// for web addresses and other hosts compare against the same wording.
QString notLocal(const QString& url) {
    return "\"" + url + "\" is not a file on this computer; Morvane opens local files only";
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

    static void writeEmpty(const QString& name) {
        // The file is created empty on open and closed when it goes out of scope; QVERIFY returns
        // from this void helper on failure, so a failed open ends only the helper, not the calling
        // test.
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void parses_data() {
        // Each row gives the arguments after the program's name, the action expected, the file as
        // the system names it, the --json flag and the refusal text; parses() compares all four
        // results.
        QTest::addColumn<QByteArrayList>("arguments");  // after the program's name
        QTest::addColumn<Action>("action");
        QTest::addColumn<QByteArray>("file");  // empty: none
        QTest::addColumn<bool>("json");
        QTest::addColumn<QString>("refusal");  // empty: none

        // With no arguments the program just runs, with no file and no refusal.
        QTest::newRow("nothing") << QByteArrayList{} << Action::Run << QByteArray() << false
                                 << QString();
        QTest::newRow("-h") << QByteArrayList{"-h"} << Action::Help << QByteArray() << false
                            << QString();
        QTest::newRow("--help") << QByteArrayList{"--help"} << Action::Help << QByteArray() << false
                                << QString();
        // Help wins over a file given before it: the file is dropped rather than refused.
        QTest::newRow("help before a file") << QByteArrayList{"a.st0", "--help"} << Action::Help
                                            << QByteArray() << false << QString();
        QTest::newRow("-v") << QByteArrayList{"-v"} << Action::Version << QByteArray() << false
                            << QString();
        QTest::newRow("--version")
            << QByteArrayList{"--version"} << Action::Version << QByteArray() << false << QString();
        // A relative path is opened as given, relative to the working folder, as cat opens it:
        // put behind the working folder, a long one would grow past what the system takes.
        QTest::newRow("relative file") << QByteArrayList{"castle.st0"} << Action::Run
                                       << QByteArray("castle.st0") << false << QString();
        QTest::newRow("relative in a folder")
            << QByteArrayList{"saves/castle.st0"} << Action::Run << QByteArray("saves/castle.st0")
            << false << QString();
        // Two thousand "d/" give a 4010-byte path, which is kept byte for byte rather than joined
        // to the working folder.
        const QByteArray deep = QByteArray("d/").repeated(2000) + "castle.st0";
        QTest::newRow("a long relative path")
            << QByteArrayList{deep} << Action::Run << deep << false << QString();
        // An empty argument is refused outright, with or without --print, rather than read as the
        // working folder.
        QTest::newRow("the empty argument") << QByteArrayList{""} << Action::Refuse << QByteArray()
                                            << false << "an empty FILE names no file";
        QTest::newRow("--print of the empty argument")
            << QByteArrayList{"--print", ""} << Action::Refuse << QByteArray() << false
            << "an empty FILE names no file";
        QTest::newRow("absolute with blanks")
            << QByteArrayList{"/tmp/odd name.st0"} << Action::Run << QByteArray("/tmp/odd name.st0")
            << false << QString();
        // Arguments are bytes, so a name holding 0xE9 and 0xFF comes back with those very bytes.
        QTest::newRow("bytes that are not UTF-8")
            << QByteArrayList{"/tmp/caf\xe9 \xff.st0"} << Action::Run
            << QByteArray("/tmp/caf\xe9 \xff.st0") << false << QString();
        QTest::newRow("a colon is no URL") << QByteArrayList{"a:b.st0"} << Action::Run
                                           << QByteArray("a:b.st0") << false << QString();
        // Only "file://" makes a URL: "file:slot.st0" is the file of that name, never slot.st0.
        QTest::newRow("file: without // is a name")
            << QByteArrayList{"file:slot.st0"} << Action::Run << QByteArray("file:slot.st0")
            << false << QString();
        QTest::newRow("file:/ without // is a name")
            << QByteArrayList{"file:/tmp/a.st0"} << Action::Run << QByteArray("file:/tmp/a.st0")
            << false << QString();
        // "--" ends the options, so a name starting with "-" after it is a file, not an unknown
        // option.
        QTest::newRow("a name like an option, after --")
            << QByteArrayList{"--", "-x.st0"} << Action::Run << QByteArray("-x.st0") << false
            << QString();
        // In a file URL, %20 decodes to a space and the host part is dropped, leaving the absolute
        // path.
        QTest::newRow("file URL") << QByteArrayList{"file:///tmp/odd%20name.st0"} << Action::Run
                                  << QByteArray("/tmp/odd name.st0") << false << QString();
        // %E9 decodes to the single byte 0xE9, not to the two UTF-8 bytes of the same letter.
        QTest::newRow("file URL, not UTF-8")
            << QByteArrayList{"file:///tmp/caf%E9.st0"} << Action::Run
            << QByteArray("/tmp/caf\xe9.st0") << false << QString();
        // A raw byte that is not UTF-8 is that byte, not U+FFFD (which names "caf\xef\xbf\xbd").
        QTest::newRow("file URL, raw bytes not UTF-8")
            << QByteArrayList{"file:///tmp/caf\xe9 \xff.st0"} << Action::Run
            << QByteArray("/tmp/caf\xe9 \xff.st0") << false << QString();
        QTest::newRow("file URL, raw UTF-8")
            << QByteArrayList{"file:///tmp/caf\xc3\xa9.st0"} << Action::Run
            << QByteArray("/tmp/caf\xc3\xa9.st0") << false << QString();
        // Escapes decode only after the URL is split: %23 and %3F become "#" and "?" in the name
        // instead of starting a fragment or query, and %2F becomes a "/" that makes "a" a folder.
        QTest::newRow("file URL, escaped / # ? %")
            << QByteArrayList{"file:///tmp/a%2Fb%23c%3Fd%25.st0"} << Action::Run
            << QByteArray("/tmp/a/b#c?d%.st0") << false << QString();
        // RFC 3986 takes hex digits in either case; file managers write them in lower case too.
        QTest::newRow("file URL, lower-case escapes")
            << QByteArrayList{"file:///tmp/a%2fb%2Fc%3a%e9%c3%a9%7e.st0"} << Action::Run
            << QByteArray("/tmp/a/b/c:\xe9\xc3\xa9~.st0") << false << QString();
        // A NUL escaped in lower case is caught as well as "%00"; the refusal quotes the argument
        // as given.
        QTest::newRow("file URL, lower-case escape of a NUL byte")
            << QByteArrayList{"file:///tmp/on.st0%00"} << Action::Refuse << QByteArray() << false
            << "\"file:///tmp/on.st0%00\" names no file: its path holds a NUL byte";
        QTest::newRow("file URL, a letter past f is no hex digit")
            << QByteArrayList{"file:///tmp/a%2g"} << Action::Refuse << QByteArray() << false
            << "\"file:///tmp/a%2g\" names no file: a \"%\" in it is not followed by two hex "
               "digits";
        // The scheme is matched without regard to case, as is the localhost host in the two rows
        // below it.
        QTest::newRow("file URL, the scheme in capitals")
            << QByteArrayList{"FILE:///tmp/a.st0"} << Action::Run << QByteArray("/tmp/a.st0")
            << false << QString();
        QTest::newRow("file URL of localhost")
            << QByteArrayList{"file://localhost/tmp/a.st0"} << Action::Run
            << QByteArray("/tmp/a.st0") << false << QString();
        QTest::newRow("file URL of LOCALHOST")
            << QByteArrayList{"file://LOCALHOST/tmp/a.st0"} << Action::Run
            << QByteArray("/tmp/a.st0") << false << QString();
        // The system would end the name at the NUL and open on.st0.
        QTest::newRow("file URL with %00")
            << QByteArrayList{"file:///tmp/on.st0%00junk"} << Action::Refuse << QByteArray()
            << false << "\"file:///tmp/on.st0%00junk\" names no file: its path holds a NUL byte";
        // Rows from here show the forms of refusal: an empty path, a query or fragment, and a "%"
        // not followed by two hex digits, whether mid-name or at the very end.
        QTest::newRow("file URL with no path")
            << QByteArrayList{"file://"} << Action::Refuse << QByteArray() << false
            << "\"file://\" names no file: its path is empty";
        QTest::newRow("file URL of localhost with no path")
            << QByteArrayList{"file://localhost"} << Action::Refuse << QByteArray() << false
            << "\"file://localhost\" names no file: its path is empty";
        QTest::newRow("file URL with a fragment")
            << QByteArrayList{"file:///tmp/a.st0#b"} << Action::Refuse << QByteArray() << false
            << "\"file:///tmp/a.st0#b\" names no file: it holds a query or a fragment (\"?\" "
               "or \"#\")";
        QTest::newRow("file URL with a lone %")
            << QByteArrayList{"file:///tmp/100%.st0"} << Action::Refuse << QByteArray() << false
            << "\"file:///tmp/100%.st0\" names no file: a \"%\" in it is not followed by two "
               "hex digits";
        QTest::newRow("file URL ending in %4")
            << QByteArrayList{"file:///tmp/a%4"} << Action::Refuse << QByteArray() << false
            << "\"file:///tmp/a%4\" names no file: a \"%\" in it is not followed by two hex "
               "digits";
        // Any host but localhost, and any scheme but file, gets the same not-local refusal.
        QTest::newRow("file URL of another host")
            << QByteArrayList{"file://example.net/tmp/a.st0"} << Action::Refuse << QByteArray()
            << false << notLocal("file://example.net/tmp/a.st0");
        QTest::newRow("another URL")
            << QByteArrayList{"https://example.net/castle.st0"} << Action::Refuse << QByteArray()
            << false << notLocal("https://example.net/castle.st0");
        // Two files are refused when running, though --print takes several.
        QTest::newRow("two files") << QByteArrayList{"a.st0", "b.st0"} << Action::Refuse
                                   << QByteArray() << false << "one file at a time";
        QTest::newRow("unknown option") << QByteArrayList{"--frob", "a.st0"} << Action::Refuse
                                        << QByteArray() << false << "Unknown option 'frob'.";
        // Qt's own -style and -platform get no special treatment: they are refused like any
        // unknown option.
        QTest::newRow("Qt's -style") << QByteArrayList{"-style", "fusion"} << Action::Refuse
                                     << QByteArray() << false << "Unknown option 'style'.";
        QTest::newRow("Qt's -platform")
            << QByteArrayList{"-platform", "xcb", "a.st0"} << Action::Refuse << QByteArray()
            << false << "Unknown option 'platform'.";
        QTest::newRow("--print") << QByteArrayList{"--print", "a.st0"} << Action::Print
                                 << QByteArray("a.st0") << false << QString();
        // --json may come before --print; the file here is absolute and kept as given.
        QTest::newRow("--print --json")
            << QByteArrayList{"--json", "--print", "/a.st0"} << Action::Print
            << QByteArray("/a.st0") << true << QString();
        QTest::newRow("--print of a file URL")
            << QByteArrayList{"--print", "file:///a%20b.st0"} << Action::Print
            << QByteArray("/a b.st0") << false << QString();
        // --print must have at least one file.
        QTest::newRow("--print without a file") << QByteArrayList{"--print"} << Action::Refuse
                                                << QByteArray() << false << "--print needs a FILE";
        // Several files are taken with --print, and file reports the first of them.
        QTest::newRow("--print of two files")
            << QByteArrayList{"--print", "a.st0", "b.st0"} << Action::Print << QByteArray("a.st0")
            << false << QString();
        // Every --print argument is checked before any is taken, so one web address among them
        // refuses the whole line, and the refusal names that address.
        QTest::newRow("--print of a file and a web address")
            << QByteArrayList{"--print", "a.st0", "https://example.net/b.st0"} << Action::Refuse
            << QByteArray() << false << notLocal("https://example.net/b.st0");
        QTest::newRow("--print of a file and the empty argument")
            << QByteArrayList{"--print", "--json", "a.st0", ""} << Action::Refuse << QByteArray()
            << false << "an empty FILE names no file";
        // With --set and two files, the two-file refusal is the one given, and --dry-run does not
        // change it.
        QTest::newRow("--dry-run --set and two files")
            << QByteArrayList{"--dry-run", "--set", "Tunic=1", "a.st0", "b.st0"} << Action::Refuse
            << QByteArray() << false << "one file at a time";
        // Each of the rows from here refuses an option given without the option it needs, or with
        // one it cannot be combined with.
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
        // --set and --tick may repeat, but --apply may be given once only.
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
        // parseCommandLine takes the whole argument list with the program's name first, so the
        // name is put back in front of each row's arguments.
        arguments.prepend("morvane");
        const CommandLine line = morvane::parseCommandLine(arguments);
        QCOMPARE(line.action, action);
        // value_or maps no file to an empty array, matching the column's empty-means-none rule; it
        // cannot tell an empty file from no file, which the rows never need.
        QCOMPARE(line.file.value_or(QByteArray()), file);
        QCOMPARE(line.json, json);
        QCOMPARE(line.refusal, refusal);
    }

    // --print takes every file, in the order given, each as given and as the system names it;
    // the other actions keep none in the list.
    void printTakesEveryFile() {
        // Rows of this one line show that --print keeps a repeated file twice, still takes a file
        // after "--", and applies a --json given after the files.
        const CommandLine line =
            morvane::parseCommandLine({"morvane", "--print", "b.st1", "file:///tmp/caf%e9.st0",
                                       "--json", "--", "-x.st0", "b.st1"});
        QCOMPARE(line.refusal, QString());
        QCOMPARE(line.action, Action::Print);
        QVERIFY(line.json);
        // Each pair is the argument as typed and the path the system would open; only the file URL
        // differs, its lower-case %e9 decoded to the byte 0xE9.
        const std::vector<std::pair<QByteArray, QByteArray>> expected{
            {"b.st1", "b.st1"},
            {"file:///tmp/caf%e9.st0", "/tmp/caf\xe9.st0"},
            {"-x.st0", "-x.st0"},
            {"b.st1", "b.st1"}};
        // Sizes are compared first, so the indexing in the loop below stays in range.
        QCOMPARE(line.files.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(line.files[i].argument, expected[i].first);
            QCOMPARE(line.files[i].path, expected[i].second);
        }
        // file stays the first of the list, as with a single file.
        QCOMPARE(line.file.value_or(QByteArray()), QByteArray("b.st1"));
        // Neither a plain run nor an edit fills the list, even though each names a file.
        for (const QByteArrayList& other :
             {QByteArrayList{"morvane", "a.st0"}, {"morvane", "--set", "Tunic=1", "a.st0"}})
            QVERIFY(morvane::parseCommandLine(other).files.empty());
    }

    // An argument that names a file as it is written is that file, even when it reads as a URL;
    // only a file:// argument that names nothing is read as one.
    void anExistingNameIsNoUrl() {
        // The test works in a fresh temporary folder, so the names it makes are relative to that
        // folder and are removed with it.
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const QByteArray url = "file:///tmp/a.st0";
        const auto fileOf = [](const QByteArray& argument) {
            return morvane::parseCommandLine({"morvane", argument}).file.value_or("(none)");
        };
        // While no such relative name exists, the argument is read as a file URL.
        QCOMPARE(fileOf(url), QByteArray("/tmp/a.st0"));
        QVERIFY(QDir().mkpath("file:/tmp"));  // "file:///tmp/a.st0" as a path, "//" and all
        writeEmpty("file:/tmp/a.st0");
        // Now that the argument names an existing file as written, it is kept whole instead of
        // being decoded.
        QCOMPARE(fileOf(url), url);
        // The working folder is put back so that later tests see the one they started in.
        QVERIFY(QDir::setCurrent(before));
    }

    // Each option's value is its own, whatever it looks like; the file is the one argument left.
    void parsesEdits_data() {
        // Each row gives the arguments, then the expected --set and --tick values in order, the
        // --apply file (empty for none), the --dry-run flag and the file.
        QTest::addColumn<QByteArrayList>("arguments");  // after the program's name
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QByteArray>("valuesFile");  // empty: none
        QTest::addColumn<bool>("dryRun");
        QTest::addColumn<QByteArray>("file");

        // --set may come before and after the file; values are kept in the order given.
        QTest::newRow("several --set, in order")
            << QByteArrayList{"--set", "Sword Level=3", "a.st0", "--set", "Position 1=Magic Powder"}
            << QStringList{"Sword Level=3", "Position 1=Magic Powder"} << QStringList{}
            << QByteArray() << false << QByteArray("a.st0");
        // The value of "--set=" runs from the first "=", so later "=" signs stay inside the value.
        QTest::newRow("--set=, with = in the value")
            << QByteArrayList{"--set=Tunic=Red Tunic", "/a.st0"} << QStringList{"Tunic=Red Tunic"}
            << QStringList{} << QByteArray() << false << QByteArray("/a.st0");
        // The word after --set or --tick is always its value, even when it starts with "-" or
        // looks like a file name, so only the last argument is left as the file.
        QTest::newRow("values that look like options or files")
            << QByteArrayList{"--set", "-x=1", "--tick", "b.st0", "/a.st0"} << QStringList{"-x=1"}
            << QStringList{"b.st0"} << QByteArray() << false << QByteArray("/a.st0");
        QTest::newRow("--tick twice and --dry-run")
            << QByteArrayList{"--dry-run", "--tick", "Max Hearts", "--tick", "have map", "/a.st0"}
            << QStringList{} << QStringList{"Max Hearts", "have map"} << QByteArray() << true
            << QByteArray("/a.st0");
        // The --apply file name is kept as bytes, while --set values are text.
        QTest::newRow("--apply, its name in bytes that are not UTF-8")
            << QByteArrayList{"--apply", "caf\xe9.json", "--set", "Tunic=1", "/a.st0"}
            << QStringList{"Tunic=1"} << QStringList{} << QByteArray("caf\xe9.json") << false
            << QByteArray("/a.st0");
        // An option spelled with one dash and "=" is taken like the two-dash form.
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
        // The refusal is compared first, so a row that is refused fails with its reason shown
        // rather than with a wrong action.
        QCOMPARE(line.refusal, QString());
        QCOMPARE(line.action, Action::Edit);
        QCOMPARE(line.sets, sets);
        QCOMPARE(line.ticks, ticks);
        QCOMPARE(line.valuesFile.value_or(QByteArray()), valuesFile);
        // The --apply file is present exactly when the column is not empty, so an empty column
        // means no --apply was given, never an empty name.
        QCOMPARE(line.valuesFile.has_value(), !valuesFile.isEmpty());
        QCOMPARE(line.dryRun, dryRun);
        QCOMPARE(line.file.value_or(QByteArray()), file);
    }

    void aRefusalIsOneLineWithTheUsage() {
        // Several unknown options are named together in one refusal, joined by commas.
        const CommandLine line = morvane::parseCommandLine({"morvane", "--frob", "--x"});
        // The refusal line starts with the program's name and a colon, ends with the usage in
        // parentheses and a newline.
        QCOMPARE(morvane::refusalLine(line),
                 "morvane: Unknown options: frob, x (usage: morvane [FILE], morvane --print "
                 "[--json] FILE… or morvane --set LABEL=VALUE … FILE)\n");
        // A control character quoted from an argument is written out: the line stays one line,
        // and a terminal is sent no escape sequence.
        const CommandLine url =
            morvane::parseCommandLine({"morvane", "https://example.net/a\n\x1b[31mb\t.st0"});
        // The newline, escape and tab in the URL are written as \n, \x1b and \t, so the refusal
        // stays on one line.
        QCOMPARE(morvane::refusalLine(url),
                 "morvane: \"https://example.net/a\\n\\x1b[31mb\\t.st0\" is not a file on this "
                 "computer; Morvane opens local files only (usage: morvane [FILE], morvane "
                 "--print [--json] FILE… or morvane --set LABEL=VALUE … FILE)\n");
        // A bell byte is written as \a, and the escape before it as \x1b.
        const CommandLine option = morvane::parseCommandLine({"morvane", "--a\x1b]0;b\x07"});
        QCOMPARE(morvane::refusalLine(option),
                 "morvane: Unknown option 'a\\x1b]0;b\\a' (usage: morvane [FILE], morvane "
                 "--print [--json] FILE… or morvane --set LABEL=VALUE … FILE)\n");
    }

    // Every option the parser takes is one that --help names, and the other way round.
    void helpNamesWhatIsTaken() {
        // Every line of the help must fit in 79 characters; a line that is too long is printed in
        // the failure message.
        const QString help = morvane::helpText();
        for (const QString& line : help.split('\n')) QVERIFY2(line.size() <= 79, qPrintable(line));
        // Each option and the FILE argument must appear in the help text as written here.
        for (const char* option :
             {"-h, --help", "-v, --version", "--print", "--json", "FILE", "--set LABEL=VALUE",
              "--tick OPTION", "--apply VALUES.json", "--dry-run"})
            QVERIFY2(help.contains(option), option);
        // Each of these words, followed by a file, is accepted rather than refused by the parser.
        for (const char* word : {"-h", "--help", "-v", "--version", "--print"}) {
            const auto action = morvane::parseCommandLine({"morvane", word, "a.st0"}).action;
            QVERIFY2(action != Action::Refuse, word);
        }
    }
};

// The tests need no windows, so they run under a core application without a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
