// SPDX-License-Identifier: MIT
#include "app/command_line.hpp"

#include <unistd.h>
#include <QCommandLineParser>
#include <QFile>
#include <QUrl>

#include <climits>

#include "document/local_file_url.hpp"

namespace morvane {
namespace {

CommandLine refused(const QString& why) {
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.refusal = why;
    return line;
}

// The arguments the parser takes as positional, as the bytes the process was given: the parser
// sees them decoded, which loses bytes that are not UTF-8. None of the options takes a value,
// so these are the arguments that do not start with "-", "-" alone, and all after "--".
QByteArrayList positionalBytes(const QByteArrayList& arguments) {
    QByteArrayList positional;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        if (!optionsEnded && argument == "--") optionsEnded = true;
        else if (optionsEnded || argument == "-" || !argument.startsWith('-'))
            positional.append(argument);
    }
    return positional;
}

// A relative path made absolute against the working folder, in the system's bytes, so that the
// file stays the same one whatever the program does later.
QByteArray absolutePath(const QByteArray& path) {
    if (path.startsWith('/')) return path;
    char folder[PATH_MAX];
    if (!::getcwd(folder, sizeof folder)) return path;
    QByteArray absolute(folder);
    if (!absolute.endsWith('/')) absolute += '/';
    return absolute + path;
}

// The file an argument names, or why it names none.
std::optional<QByteArray> fileOf(const QByteArray& argument, QString& why) {
    if (!looksLikeUrl(argument)) return absolutePath(argument);
    if (const auto path = localFilePath(QUrl::fromEncoded(argument))) return path;
    why = QString("\"%1\" is not a file on this computer; Morvane opens local files only")
              .arg(QString::fromUtf8(argument));
    return std::nullopt;
}

}  // namespace

CommandLine parseCommandLine(const QByteArrayList& arguments) {
    QCommandLineParser parser;
    // "-style" is one unknown option, not the letters s, t, y, l, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringList{"v", "version"});
    const QCommandLineOption print("print");
    const QCommandLineOption json("json");
    parser.addOptions({help, version, print, json});

    QStringList decoded;
    for (const QByteArray& argument : arguments) decoded.append(QFile::decodeName(argument));
    if (decoded.isEmpty()) decoded.append("morvane");
    if (!parser.parse(decoded)) {
        QString why = parser.errorText();
        return refused(why.replace('\n', ' '));  // several unknown options in one line
    }

    if (parser.isSet(help)) return {CommandLine::Action::Help, {}, false, {}};
    if (parser.isSet(version)) return {CommandLine::Action::Version, {}, false, {}};

    const QByteArrayList positional = positionalBytes(arguments);
    if (positional.size() != parser.positionalArguments().size())
        return refused("cannot tell the file from the options");
    if (positional.size() > 1) return refused("one file at a time");
    if (parser.isSet(json) && !parser.isSet(print)) return refused("--json goes with --print");

    CommandLine line;
    line.action = parser.isSet(print) ? CommandLine::Action::Print : CommandLine::Action::Run;
    line.json = parser.isSet(json);
    if (positional.isEmpty()) {
        if (line.action == CommandLine::Action::Print) return refused("--print needs a FILE");
        return line;
    }
    QString why;
    line.file = fileOf(positional.front(), why);
    if (!line.file) return refused(why);
    return line;
}

QString refusalLine(const CommandLine& line) {
    QString why = line.refusal;
    if (why.endsWith('.')) why.chop(1);  // Qt's own texts end in a full stop
    return "morvane: " + why + " (usage: morvane [FILE] or morvane --print [--json] FILE)\n";
}

QString helpText() {
    return QStringLiteral(
        "Usage: morvane [FILE]\n"
        "       morvane --print [--json] FILE\n"
        "Edits the REW save states for Tavrel.\n"
        "\n"
        "  FILE           the state file to open, as a path or a file:// URL; it opens\n"
        "                 as File > Open opens it\n"
        "  --print        print the values of FILE, one \"Label: value\" a line, and\n"
        "                 exit; needs no display\n"
        "  --json         with --print: print them as one JSON object\n"
        "  -h, --help     print this help and exit\n"
        "  -v, --version  print the version and exit\n"
        "\n"
        "Qt's own options (-style, -platform ...) are not taken: the windows keep\n"
        "their own style, and QT_QPA_PLATFORM chooses the window system.\n"
        "\n"
        "Exit status: 0 when done; 1 when --print cannot read FILE, or when no\n"
        "display is found; 2 for a command line that is not understood.\n");
}

}  // namespace morvane
