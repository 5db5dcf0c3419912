// SPDX-License-Identifier: MIT
#pragma once
// What tells the view, the last load and the file on disk apart: whether the user edited a value
// since the load, and which saved fields another program (the emulator saving state) changed on
// disk, as texts a person can read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/saved_fields.hpp"
#include "state/state_file.hpp"

namespace morvane {

// Whether any value text differs from the text the last load put there. Ticks and the ending
// switch are the user's settings, not values of the file, and never count.
bool valuesEdited(const ValueTexts& loaded, const ValueTexts& shown);

// The text a saved field shows for `byte`: a code's name or decimal text, as a load shows it;
// "ON" or "OFF" for the ending switch (decimal text for any other byte there).
std::string savedFieldText(std::size_t index, std::uint8_t byte);

// The on-screen label of a saved field: "Sword Level", "Position 4", "See Ending Sequence".
std::string_view savedFieldLabel(std::size_t index);

struct FieldChange {
    std::string_view label;
    std::string onDisk;  // the text the file's byte stands for now
    std::string here;    // the text shown, as the user left it
};

// The saved fields where a save of `shown` would write over something newer: each field whose
// byte on disk (`now`) differs from the byte kept at the last load and from the byte the save
// writes there, in field order, with the text on disk and the text shown here. A field the other
// program set to the very value shown here is no conflict.
std::vector<FieldChange> conflictsOnDisk(const SavedFieldBytes& kept, const SavedFieldBytes& now,
                                         const SaveInput& shown);

}  // namespace morvane
