// SPDX-License-Identifier: MIT
#include "state/disk_changes.hpp"

#include <array>
#include <optional>

#include "state/text_to_byte.hpp"

namespace morvane {
namespace {

// The byte a save of `input` writes into each saved field; none for the ending switch while its
// caption writes nothing, nor for a text that does not fit a byte.
using PlannedFieldBytes = std::array<std::optional<std::uint8_t>, kSavedFieldCount>;

PlannedFieldBytes plannedFieldBytes(const SaveInput& input) {
    PlannedFieldBytes bytes;
    for (std::size_t i = 0; i < kValueControlCount; ++i)
        bytes[i] = textToByte(input.texts[i], valueControls()[i].table);
    bytes[kValueControlCount] = endingSwitchByte(input.endingCaption);
    return bytes;
}

}  // namespace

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

std::vector<FieldChange> conflictsOnDisk(const SavedFieldBytes& kept, const SavedFieldBytes& now,
                                         const SaveInput& shown) {
    const PlannedFieldBytes planned = plannedFieldBytes(shown);
    std::vector<FieldChange> conflicts;
    for (const Control control : changedFields(kept, now)) {
        const bool ending = control == Control::Command1;
        const std::size_t index = ending ? kValueControlCount : valueIndex(control);
        // A switch the save leaves alone keeps the newer byte: no conflict either.
        if (planned[index] == now[index] || (ending && !planned[index])) continue;
        conflicts.push_back({savedFieldLabel(index), savedFieldText(index, now[index]),
                             ending ? shown.endingCaption : shown.texts[index]});
    }
    return conflicts;
}

}  // namespace morvane
