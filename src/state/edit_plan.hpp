// SPDX-License-Identifier: MIT
#pragma once
// What a script's checked edits do to a file that holds `FieldBytes`: the bytes that change,
// and one line for the user per field that changes.

#include <string>
#include <string_view>
#include <vector>

#include "state/script_edits.hpp"
#include "state/state_file.hpp"

namespace morvane {

struct EditPlan {
    std::vector<ByteWrite> writes;   // only the bytes that change, in file order
    std::vector<std::string> lines;  // "Sword Level: 1 → 3", "Max Hearts: ticked"
};

// The values in --print's order, then the options in the order a save applies them.
EditPlan planEdits(const ScriptEdits& edits, const FieldBytes& now);

// The labels and captions of the named fields whose bytes differ between two reads, in the
// order of planEdits: another program wrote them meanwhile.
std::vector<std::string_view> namedFieldsChanged(const ScriptEdits& edits, const FieldBytes& before,
                                                 const FieldBytes& after);

}  // namespace morvane
