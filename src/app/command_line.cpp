// SPDX-License-Identifier: MIT
#include "app/command_line.hpp"

#include <sys/stat.h>
#include <QCommandLineParser>
#include <QFile>

#include "document/local_file_url.hpp"
#include "state/message_text.hpp"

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

// Whether `path` names something in the file system, as it is written.
bool namesAnEntry(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

// The file an argument names, or why it names none. A path is taken as it is written, a relative
// one relative to the working folder as the system takes it; a name that also reads as a URL is
// a path when it names something there.
std::optional<QByteArray> fileOf(const QByteArray& argument, QString& why) {
    if (argument.isEmpty()) {
        why = "an empty FILE names no file";
        return std::nullopt;
    }
    if (!looksLikeUrl(argument) || namesAnEntry(argument)) return argument;
    UrlPath url = pathOfFileUrl(argument);
    if (!url.path) why = url.refusal;
    return url.path;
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
    // An argument quoted in it keeps to the line and sends the terminal nothing.
    why = QString::fromStdString(withVisibleControls(why.toStdString()));
    return "morvane: " + why + " (usage: morvane [FILE] or morvane --print [--json] FILE)\n";
}

QString helpText() {
    return QStringLiteral(
        "Usage: morvane [FILE]\n"
        "       morvane --print [--json] FILE\n"
        "Edits the REW save states for Tavrel.\n"
        "\n"
        "  FILE           the state file to open, as a path or a file:// URL; it opens\n"
        "                 as File > Open opens it. A path is taken byte for byte,\n"
        "                 relative to the working folder. An argument that names an\n"
        "                 existing file is that file, even when it reads as a URL;\n"
        "                 only one that starts with file:// and names no file is\n"
        "                 read as a URL\n"
        "  --print        print the values of FILE, one \"Label: value\" a line, and\n"
        "                 exit; needs no display. The ending switch is printed as\n"
        "                 the file holds it (ON, OFF or its byte), while the window's\n"
        "                 switch starts at OFF\n"
        "  --json         with --print: print them as one JSON object\n"
        "  -h, --help     print this help and exit\n"
        "  -v, --version  print the version and exit\n"
        "\n"
        "Qt's own options (-style, -platform ...) are not taken: the windows keep\n"
        "their own style, and QT_QPA_PLATFORM chooses the window system.\n"
        "\n"
        "Exit status: 0 when done; 1 when --print cannot read FILE, when the output\n"
        "cannot be written, or when no display is found; 2 for a command line that\n"
        "is not understood.\n");
}

}  // namespace morvane
