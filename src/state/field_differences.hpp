// SPDX-License-Identifier: MIT
#pragma once
// Two sets of field bytes side by side, control by control, with the labels and texts the
// windows show: the fields where a backup differs from its file, or one slot from another.

#include <string>
#include <string_view>
#include <vector>

#include "state/field_map.hpp"
#include "state/state_file.hpp"

namespace morvane {

struct FieldDifference {
    Control control;         // a value control, an option box or Command1
    std::string_view label;  // as the windows name it: "Sword Level", "Max Hearts"
    std::string first;       // as the editor shows it: a name or decimal text, "ON" or "OFF";
    std::string second;      // an option's bytes in decimal, "112, 20, 0"
};

// Each control whose fields hold other bytes in `first` than in `second`, in the order of the
// Control enumeration: the 18 values, the 26 options (by caption), the ending switch.
std::vector<FieldDifference> fieldDifferences(const FieldBytes& first, const FieldBytes& second);

// The texts a load shows for the 18 value fields in `bytes`, indexed by valueIndex().
ValueTexts valueTextsOf(const FieldBytes& bytes);

}  // namespace morvane
