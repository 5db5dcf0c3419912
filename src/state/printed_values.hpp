// SPDX-License-Identifier: MIT
#pragma once
// The values of a state file as text for scripts (`morvane --print`): the labels and texts the
// windows show, in the windows' order, so that two files compare line by line with diff.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/saved_fields.hpp"

namespace morvane {

struct PrintedValue {
    std::string_view label;  // "Sword Level", "Position 4", "See Ending Sequence"
    std::string text;        // "2", "Bombs", "OFF"
};

// The saved fields (indexed as SavedFieldBytes) in the order the windows show them: the ending
// switch sits in the main window, before the item editor's values.
std::vector<std::size_t> printOrder();

// The 18 values and the ending switch: the main window's values, its ending switch, then the
// item editor's ten positions and the trade item.
std::vector<PrintedValue> printedValues(const SavedFieldBytes& fields);

// One "Label: value" line each.
std::string asLines(const std::vector<PrintedValue>& values);
// One JSON object, the labels as keys and the texts as strings, a member a line so that it
// compares with diff as well.
std::string asJson(const std::vector<PrintedValue>& values);
// A JSON string: quotes, backslashes and control characters escaped, every other byte as it is.
std::string jsonString(std::string_view text);

}  // namespace morvane
