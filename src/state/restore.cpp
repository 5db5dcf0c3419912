// SPDX-License-Identifier: MIT
#include "state/restore.hpp"

namespace morvane {

// Both arrays follow fieldMap() order, so the writes come out in that order; identical arrays give
// no writes.
std::vector<ByteWrite> restoreWrites(const FieldBytes& backup, const FieldBytes& now) {
    std::vector<ByteWrite> writes;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (backup[i] != now[i]) writes.push_back({fieldMap()[i].offset, backup[i]});
    return writes;
}

}  // namespace morvane
