// SPDX-License-Identifier: MIT
#include "state/disk_changes.hpp"

#include "state/text_to_byte.hpp"

namespace morvane {

bool valuesEdited(const ValueTexts& loaded, const ValueTexts& shown) { return loaded != shown; }

std::string savedFieldText(std::size_t index, std::uint8_t byte) {
    if (index < kValueControlCount) return byteToText(byte, valueControls()[index].table);
    if (byte == kEndingOn) return "ON";
    if (byte == kEndingOff) return "OFF";
    return byteToText(byte, nullptr);
}

std::string_view savedFieldLabel(std::size_t index) {
    return index < kValueControlCount ? valueControls()[index].label : "See Ending Sequence";
}

std::vector<FieldChange> changesOnDisk(const SavedFieldBytes& kept, const SavedFieldBytes& now,
                                       const SaveInput& shown) {
    std::vector<FieldChange> changes;
    for (const Control control : changedFields(kept, now)) {
        const bool ending = control == Control::Command1;
        const std::size_t index = ending ? kValueControlCount : valueIndex(control);
        changes.push_back({savedFieldLabel(index), savedFieldText(index, now[index]),
                           ending ? shown.endingCaption : shown.texts[index]});
    }
    return changes;
}

}  // namespace morvane
