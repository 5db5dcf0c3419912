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

// The options that take a value: --set, --tick and --apply, with one dash or two. Written
// "--set=VALUE" the value is part of the same argument; otherwise it is the next one.
bool takesValue(const QByteArray& argument) {
    const QByteArray name = argument.mid(argument.startsWith("--") ? 2 : 1);
    return name == "set" || name == "tick" || name == "apply";
}

// The arguments the parser takes as positional, as the bytes the process was given: the parser
// sees them decoded, which loses bytes that are not UTF-8. These are the arguments that do not
// start with "-" and are no option's value, "-" alone, and all after "--".
QByteArrayList positionalBytes(const QByteArrayList& arguments) {
    QByteArrayList positional;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        if (!optionsEnded && argument == "--") optionsEnded = true;
        else if (optionsEnded || argument == "-" || !argument.startsWith('-'))
            positional.append(argument);
        else if (takesValue(argument)) ++i;  // its value, whatever it looks like
    }
    return positional;
}

// The value of the last --apply, as the bytes the process was given.
QByteArray valuesFileBytes(const QByteArrayList& arguments) {
    QByteArray value;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        if (argument == "--") break;
        const qsizetype equals = argument.indexOf('=');
        const QByteArray option = equals < 0 ? argument : argument.left(equals);
        if (!option.startsWith('-') || !takesValue(option)) continue;
        const bool apply = option.mid(option.startsWith("--") ? 2 : 1) == "apply";
        if (equals >= 0) {
            if (apply) value = argument.mid(equals + 1);
        } else if (++i < arguments.size() && apply) {
            value = arguments[i];
        }
    }
    return value;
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
    const QCommandLineOption set("set", {}, "LABEL=VALUE");
    const QCommandLineOption tick("tick", {}, "OPTION");
    const QCommandLineOption apply("apply", {}, "VALUES.json");
    const QCommandLineOption dryRun("dry-run");
    parser.addOptions({help, version, print, json, set, tick, apply, dryRun});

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
    // --print takes several files, as head and tail do; the window and a script's edits one.
    if (positional.size() > 1 && !parser.isSet(print)) return refused("one file at a time");
    if (parser.isSet(json) && !parser.isSet(print)) return refused("--json goes with --print");
    const bool edits = parser.isSet(set) || parser.isSet(tick) || parser.isSet(apply);
    if (edits && parser.isSet(print))
        return refused("--set, --tick and --apply do not go with --print");
    if (parser.isSet(dryRun) && !edits)
        return refused("--dry-run goes with --set, --tick or --apply");
    if (parser.values(apply).size() > 1) return refused("one --apply at a time");
    if (edits && positional.isEmpty()) return refused("--set, --tick and --apply need a FILE");

    CommandLine line;
    line.action = parser.isSet(print) ? CommandLine::Action::Print : CommandLine::Action::Run;
    line.json = parser.isSet(json);
    if (edits) {
        line.action = CommandLine::Action::Edit;
        line.sets = parser.values(set);
        line.ticks = parser.values(tick);
        if (parser.isSet(apply)) line.valuesFile = valuesFileBytes(arguments);
        line.dryRun = parser.isSet(dryRun);
    }
    if (positional.isEmpty()) {
        if (line.action == CommandLine::Action::Print) return refused("--print needs a FILE");
        return line;
    }
    QString why;
    line.file = fileOf(positional.front(), why);
    if (!line.file) return refused(why);
    if (line.action == CommandLine::Action::Print) {
        for (const QByteArray& argument : positional) {
            const std::optional<QByteArray> path = fileOf(argument, why);
            if (!path) return refused(why);
            line.files.push_back({argument, *path});
        }
    }
    return line;
}

QString refusalLine(const CommandLine& line) {
    QString why = line.refusal;
    if (why.endsWith('.')) why.chop(1);  // Qt's own texts end in a full stop
    // An argument quoted in it keeps to the line and sends the terminal nothing.
    why = QString::fromStdString(withVisibleControls(why.toStdString()));
    return "morvane: " + why +
           " (usage: morvane [FILE], morvane --print [--json] FILE… or morvane --set "
           "LABEL=VALUE … FILE)\n";
}

QString helpText() {
    return QStringLiteral(
        "Usage: morvane [FILE]\n"
        "       morvane --print [--json] FILE...\n"
        "       morvane [--dry-run] [--apply VALUES.json] [--set LABEL=VALUE]...\n"
        "               [--tick OPTION]... FILE\n"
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
        "                 switch starts at OFF. Of several files, each one's lines\n"
        "                 follow a line \"==> FILE <==\", as head prints them\n"
        "  --json         with --print: print them as one JSON object; of several\n"
        "                 files, one object with each FILE as given as a key and\n"
        "                 its values' object as the value\n"
        "  --set LABEL=VALUE\n"
        "                 write one value into FILE: LABEL is one that --print prints,\n"
        "                 in any case; VALUE is a name from the field's list, in any\n"
        "                 case, or a whole number from 0 to 255 (ON or OFF for See\n"
        "                 Ending Sequence); may be given several times\n"
        "  --tick OPTION  write the bytes of an option, named by its caption as the\n"
        "                 window shows it (\"Max Hearts\"), in any case, as a ticked box\n"
        "                 does on Save; may be given several times\n"
        "  --apply VALUES.json\n"
        "                 write the values of one JSON object: --print's labels with\n"
        "                 names or numbers, options' captions with true (false ticks\n"
        "                 nothing); the output of --print --json applies as it is;\n"
        "                 --set and --tick win over it\n"
        "  --dry-run      with --set, --tick or --apply: say what would change and\n"
        "                 write nothing\n"
        "  -h, --help     print this help and exit\n"
        "  -v, --version  print the version and exit\n"
        "\n"
        "--set, --tick and --apply need no display. Every value is checked before\n"
        "FILE is opened for writing; one that does not fit writes nothing. Unlike\n"
        "File > Save, they write only the fields named and the bytes that change:\n"
        "every other byte, the ending switch included, stays as it was. FILE~ keeps\n"
        "the file as it was before. One line tells each change: \"Label: old → new\".\n"
        "\n"
        "Qt's own options (-style, -platform ...) are not taken: the windows keep\n"
        "their own style, and QT_QPA_PLATFORM chooses the window system.\n"
        "\n"
        "Exit status: 0 when done, or when there is nothing to change; 1 when FILE\n"
        "cannot be read or written (--print prints the files that can be read and\n"
        "says why of the others), when a value does not fit, when another program\n"
        "changed FILE during the run, when the output cannot be written, or when no\n"
        "display is found; 2 for a command line that is not understood (an unknown\n"
        "label or option, --set without \"=\", --apply of a file that is not one JSON\n"
        "object or is larger than 1 MiB, a key given twice).\n");
}

}  // namespace morvane
