// SPDX-License-Identifier: MIT
#include "state/restore.hpp"

#include "state/field_differences.hpp"

namespace morvane {

std::vector<ControlDifference> backupDifferences(const FieldBytes& backup, const FieldBytes& now) {
    std::vector<ControlDifference> differences;
    for (FieldDifference& difference : fieldDifferences(backup, now))
        differences.push_back({difference.control, difference.label, std::move(difference.first),
                               std::move(difference.second)});
    return differences;
}

std::vector<ByteWrite> restoreWrites(const FieldBytes& backup, const FieldBytes& now) {
    std::vector<ByteWrite> writes;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (backup[i] != now[i]) writes.push_back({fieldMap()[i].offset, backup[i]});
    return writes;
}

}  // namespace morvane
