// SPDX-License-Identifier: MIT
#include "state/edit_run.hpp"

#include "state/backup.hpp"
#include "state/edit_plan.hpp"
#include "state/message_text.hpp"
#include "state/state_file.hpp"

namespace morvane {

std::vector<std::string> RunEdits(const std::string& path, const ScriptEdits& edits, EditMode mode,
                                  const PosixCalls& io) {
    const FieldBytes read = ReadFieldBytes(path, io);
    const std::string quoted = "\"" + withVisibleControls(path) + "\"";
    EditPlan plan = planEdits(edits, read);
    if (plan.writes.empty() || mode == EditMode::DryRun) return std::move(plan.lines);

    if (!isBackupPath(path)) {
        try {
            KeepBackup(path, io);
        } catch (const StateError& error) {
            throw StateError("Cannot keep a backup of " + quoted + ": " + error.what() +
                             "; nothing was written");
        }
    }
    // The emulator may have saved since the read: writing now would mix its state with ours.
    const auto changed = namedFieldsChanged(edits, read, ReadFieldBytes(path, io));
    if (!changed.empty()) {
        std::string names;
        for (const std::string_view name : changed)
            names.append(names.empty() ? "" : ", ").append(name);
        throw StateError(quoted + " changed on disk during this run (" + names +
                         "); nothing was written");
    }
    WriteBytesInPlace(path, plan.writes, io);
    return std::move(plan.lines);
}

}  // namespace morvane
