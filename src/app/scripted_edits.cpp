// SPDX-License-Identifier: MIT
#include "app/scripted_edits.hpp"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/values_file.hpp"
#include "state/edit_run.hpp"
#include "state/message_text.hpp"
#include "state/state_error.hpp"

namespace morvane {
namespace {

// Exit status 2 is also given for a values file that is too large or is not one JSON object, not
// only for an unknown label, option or key.
constexpr int kNotUnderstood = 2;

void sayError(std::FILE* err, const std::string& message) {
    std::fprintf(err, "morvane: %s\n", message.c_str());
}

}  // namespace

int runScriptedEdits(const CommandLine& line, std::FILE* out, std::FILE* err) {
    EditRequest request;
    if (line.valuesFile) {
        const QString name = QFile::decodeName(*line.valuesFile);
        const ValuesFile values = readValuesFile(*line.valuesFile, name);
        if (values.failure != ValuesFile::Failure::None) {
            sayError(err, values.why.toStdString());
            // Only an unreadable values file gives 1, since its content is not at fault; TooLarge
            // and NotAnObject give kNotUnderstood.
            return values.failure == ValuesFile::Failure::Unreadable ? 1 : kNotUnderstood;
        }
        request.valuesFile = name.toStdString();
        request.fileEntries = values.entries;
    }
    for (const QString& set : line.sets) request.sets.push_back(set.toStdString());
    for (const QString& tick : line.ticks) request.ticks.push_back(tick.toStdString());

    // Every value is checked before the state file is opened, so a single bad --set, --tick or key
    // leaves the file untouched.
    const CheckedEdits checked = checkEdits(request);
    // In one write: standard error is unbuffered, and a values file may hold a problem for each
    // of 100,000 keys.
    std::string problems;
    for (const ScriptProblem& problem : checked.problems)
        problems.append("morvane: ").append(problem.message).append("\n");
    std::fputs(problems.c_str(), err);
    // The status is 2 when any problem is NotUnderstood, even among many values that do not fit,
    // and 1 only when every problem is of another kind.
    if (!checked.problems.empty()) {
        const bool understood = std::ranges::none_of(checked.problems, [](const auto& problem) {
            return problem.kind == ScriptProblem::Kind::NotUnderstood;
        });
        return understood ? 1 : kNotUnderstood;
    }

    std::vector<std::string> changes;
    try {
        // Relies on the command line giving the Edit action its FILE in `file`.
        changes = RunEdits(line.file->toStdString(), checked.edits,
                           line.dryRun ? EditMode::DryRun : EditMode::Write);
    } catch (const StateError& error) {
        sayError(err, error.what());
        return 1;
    }
    std::string text;
    for (const std::string& change : changes) text += change + "\n";
    // An empty list of changes still counts as success with status 0; only the text printed
    // differs.
    if (changes.empty()) text = "Nothing to change: the file already holds every value named.\n";
    // The output is buffered: a failed write often shows only at the flush.
    if (std::fputs(text.c_str(), out) != EOF && std::fflush(out) == 0) return 0;
    // errno is read at once, before the calls that build the message could change it.
    const std::string reason = std::strerror(errno);
    // With --dry-run or no changes, the state file was not written, so only the output failure is
    // named.
    if (line.dryRun || changes.empty())
        sayError(err, "cannot write what changed to standard output: " + reason);
    else  // exit status 1 alone would read as a run that wrote nothing
        sayError(err, "\"" + withVisibleControls(line.file->toStdString()) +
                          "\" was written, but what changed could not be written to standard "
                          "output: " +
                          reason);
    return 1;
}

}  // namespace morvane
