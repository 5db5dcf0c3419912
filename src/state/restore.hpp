// SPDX-License-Identifier: MIT
#pragma once
// Taking a save back: what the backup holds in the fields the editor writes, compared with the
// file now, and the writes that put the backup's bytes back.

#include <string>
#include <string_view>
#include <vector>

#include "state/field_map.hpp"
#include "state/state_file.hpp"

namespace morvane {

struct ControlDifference {
    Control control;         // a value control, an option box or Command1
    std::string_view label;  // as the windows name it: "Sword Level", "Max Hearts"
    std::string inBackup;    // as the editor shows it: a name or decimal text, "ON" or "OFF";
    std::string now;         // an option's bytes in decimal, "112, 20, 0"
};

// Each control whose fields hold other bytes in `backup` than in `now`, in the order of the
// Control enumeration: the 18 values, the 26 options, the ending switch.
std::vector<ControlDifference> backupDifferences(const FieldBytes& backup, const FieldBytes& now);

// One write for each field whose byte in `backup` differs from `now`, in file order.
std::vector<ByteWrite> restoreWrites(const FieldBytes& backup, const FieldBytes& now);

}  // namespace morvane
