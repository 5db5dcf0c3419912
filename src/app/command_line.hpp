// SPDX-License-Identifier: MIT
#pragma once
// What the command line asks for: `morvane [FILE]`, `morvane --print [--json] FILE...`, edits
// from a script (`morvane [--dry-run] --set LABEL=VALUE --tick OPTION --apply VALUES.json FILE`),
// help or the version, or a refusal with the reason in one line.

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace morvane {

// A FILE of the command line.
struct GivenFile {
    QByteArray argument;  // as given, for the names that --print prints
    QByteArray path;      // as the system names it
};

struct CommandLine {
    enum class Action { Run, Print, Edit, Help, Version, Refuse };
    Action action = Action::Run;
    // The file, as the system names it: the argument's own bytes as given (a relative path stays
    // relative to the working folder), or the path of a file:// URL.
    std::optional<QByteArray> file;
    bool json = false;  // --print as JSON
    QString refusal;    // why, when refused
    // Edit: each --set and --tick as given, the --apply file as the system names it, --dry-run.
    QStringList sets{};
    QStringList ticks{};
    std::optional<QByteArray> valuesFile{};
    bool dryRun = false;
    // Print: every FILE, in the order given (`file` is the first one's path). The other actions
    // take one file.
    std::vector<GivenFile> files{};
};

// `arguments` are the process's arguments as bytes, the program's name first.
CommandLine parseCommandLine(const QByteArrayList& arguments);

// What --help prints.
QString helpText();
// The one line a refusal prints on standard error: the reason and the usage.
QString refusalLine(const CommandLine& line);

}  // namespace morvane
