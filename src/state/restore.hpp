// SPDX-License-Identifier: MIT
#pragma once
// Taking a save back: the writes that put the backup's field bytes back into the file. What
// differs between the two is told by fieldDifferences().

#include <vector>

#include "state/field_map.hpp"
#include "state/state_file.hpp"

namespace morvane {

// One write for each field whose byte in `backup` differs from `now`, in file order.
std::vector<ByteWrite> restoreWrites(const FieldBytes& backup, const FieldBytes& now);

}  // namespace morvane
