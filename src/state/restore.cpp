// SPDX-License-Identifier: MIT
#include "state/restore.hpp"

#include "state/code_tables.hpp"
#include "state/disk_changes.hpp"
#include "state/text_to_byte.hpp"

namespace morvane {
namespace {

constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Command1) + 1;

// The text a control's fields stand for in `bytes`.
std::string controlText(Control control, const FieldBytes& bytes) {
    std::string text;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (fieldMap()[i].control != control) continue;
        if (control == Control::Command1) return savedFieldText(kValueControlCount, bytes[i]);
        if (valueIndex(control) < kValueControlCount)
            return byteToText(bytes[i], valueControls()[valueIndex(control)].table);
        if (!text.empty()) text += ", ";
        text += std::to_string(bytes[i]);
    }
    return text;
}

}  // namespace

std::vector<ControlDifference> backupDifferences(const FieldBytes& backup, const FieldBytes& now) {
    std::vector<ControlDifference> differences;
    for (std::size_t c = 0; c < kControlCount; ++c) {
        const auto control = static_cast<Control>(c);
        const std::string inBackup = controlText(control, backup);
        const std::string nowText = controlText(control, now);
        bool differs = false;
        for (std::size_t i = 0; i < kFieldCount; ++i)
            differs |= fieldMap()[i].control == control && backup[i] != now[i];
        if (differs) differences.push_back({control, inBackup, nowText});
    }
    return differences;
}

std::vector<ByteWrite> restoreWrites(const FieldBytes& backup, const FieldBytes& now) {
    std::vector<ByteWrite> writes;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (backup[i] != now[i]) writes.push_back({fieldMap()[i].offset, backup[i]});
    return writes;
}

}  // namespace morvane
