// SPDX-License-Identifier: MIT
#include "state/edit_run.hpp"

#include "state/backup.hpp"
#include "state/edit_plan.hpp"
#include "state/message_text.hpp"
#include "state/state_file.hpp"
#include "state/state_write.hpp"

namespace morvane {

// The lines come from the plan of the first read. The same lines are returned whether the run
// writes, is a dry run, or finds nothing to change.
std::vector<std::string> RunEdits(const std::string& path, const ScriptEdits& edits, EditMode mode,
                                  const PosixCalls& io) {
    const FieldBytes read = ReadFieldBytes(path, io);
    const std::string quoted = "\"" + withVisibleControls(path) + "\"";
    EditPlan plan = planEdits(edits, read);
    if (plan.writes.empty() || mode == EditMode::DryRun) return std::move(plan.lines);

    StateWrite write(path, io);  // a file that cannot be written stops here, its backup untouched
    // A backup file that is itself being edited gets no backup of its own.
    const bool keepsBackup = !isBackupPath(path);
    try {
        if (keepsBackup) write.prepareBackup();
        // The emulator may have saved since the read: writing now would mix its state with ours.
        const FieldSpan looked = write.look();
        if (write.replaced())
            throw StateError(quoted + " was replaced on disk during this run; nothing was written");
        // The bytes seen right before writing are compared with the first read, but only across
        // the fields this script names.
        const auto changed = namedFieldsChanged(edits, read, fieldBytesOf(looked));
        if (!changed.empty()) {
            std::string names;
            for (const std::string_view name : changed)
                names.append(names.empty() ? "" : ", ").append(name);
            throw StateError(quoted + " changed on disk during this run (" + names +
                             "); nothing was written");
        }
        // The writes are planned again from the bytes just seen, so each one is measured against
        // the file as it now stands.
        write.commit(looked, planEdits(edits, fieldBytesOf(looked)).writes);
    } catch (const BackupError& error) {
        throw StateError("Cannot keep a backup of " + quoted + ": " + error.what() +
                         "; nothing was written");
    }
    return std::move(plan.lines);
}

}  // namespace morvane
