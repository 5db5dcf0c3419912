// SPDX-License-Identifier: MIT
#include "state/saved_fields.hpp"

#include <cassert>

namespace morvane {

// A saved field's byte sits at its field's offset less kFirstFieldOffset: a field at
// kFirstFieldOffset + 5 is fieldSpan[5]. The assert checks this only when NDEBUG is not defined.
SavedFieldBytes savedFieldsOf(std::span<const std::uint8_t> fieldSpan) {
    SavedFieldBytes bytes{};
    for (std::size_t index = 0; index < kSavedFieldCount; ++index) {
        const std::uint32_t at = fieldOf(savedFieldControl(index)).offset - kFirstFieldOffset;
        assert(at < fieldSpan.size());
        bytes[index] = fieldSpan[at];
    }
    return bytes;
}

// Equal arrays give an empty list; a changed ending switch comes last, as Command1.
std::vector<Control> changedFields(const SavedFieldBytes& kept, const SavedFieldBytes& now) {
    std::vector<Control> changed;
    for (std::size_t index = 0; index < kSavedFieldCount; ++index)
        if (kept[index] != now[index]) changed.push_back(savedFieldControl(index));
    return changed;
}

}  // namespace morvane
