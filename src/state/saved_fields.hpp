// SPDX-License-Identifier: MIT
#pragma once
// The 19 bytes that every save writes (the 18 value fields and the ending switch), kept at a
// load and compared with the file again (ReadStateOnDisk) whenever it changes and before the
// next save, so a save never writes silently over what another program (the emulator saving
// state) put there.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "state/field_map.hpp"

namespace morvane {

inline constexpr std::size_t kSavedFieldCount = kValueControlCount + 1;

// Indexed like ValueTexts, with the ending switch last.
using SavedFieldBytes = std::array<std::uint8_t, kSavedFieldCount>;

// The control behind each saved field: the 18 value controls, then Command1.
constexpr Control savedFieldControl(std::size_t index) {
    return index < kValueControlCount ? valueControl(index) : Control::Command1;
}

// Picks the saved fields out of the bytes from kFirstFieldOffset to the end of the last field.
SavedFieldBytes savedFieldsOf(std::span<const std::uint8_t> fieldSpan);

// The controls whose field holds another byte now than when it was kept, in field order.
std::vector<Control> changedFields(const SavedFieldBytes& kept, const SavedFieldBytes& now);

}  // namespace morvane
