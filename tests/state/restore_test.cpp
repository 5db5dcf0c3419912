// SPDX-License-Identifier: MIT
// Comparing a backup with the file now, and the writes that take a save back.

#include <gtest/gtest.h>

#include <map>

#include "state/restore.hpp"
#include "state_test_support.hpp"

using namespace morvane;
using namespace morvane::test;

namespace {

// The index in fieldMap() of the field at `offset`.
std::size_t fieldAt(std::uint32_t offset) {
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (fieldMap()[i].offset == offset) return i;
    throw std::logic_error("no field there");
}

TEST(Restore, DifferencesAreNamedByControlWithBothTexts) {
    FieldBytes backup{};
    backup.fill(0);
    backup[fieldAt(0x9E08)] = kEndingOff;
    FieldBytes now = backup;
    now[fieldAt(0x9DC1)] = 7;     // sword level
    now[fieldAt(0x9D74)] = 6;     // A button: Hookshot
    now[fieldAt(0x9DCE)] = 0x14;  // the second of the three heart bytes
    now[fieldAt(0x9E08)] = kEndingOn;

    const auto differences = backupDifferences(backup, now);
    ASSERT_EQ(differences.size(), 4u);
    const std::map<Control, std::pair<std::string, std::string>> expected{
        {Control::cmbA, {"Nothing", "Hookshot"}},
        {Control::txtSword, {"0", "7"}},
        {Control::chkHearts, {"0, 0, 0", "0, 20, 0"}},
        {Control::Command1, {"OFF", "ON"}},
    };
    for (const ControlDifference& difference : differences) {
        ASSERT_TRUE(expected.contains(difference.control));
        EXPECT_EQ(difference.inBackup, expected.at(difference.control).first);
        EXPECT_EQ(difference.now, expected.at(difference.control).second);
    }
    EXPECT_EQ(differences.front().control, Control::cmbA);  // values first, the switch last
    EXPECT_EQ(differences.back().control, Control::Command1);
}

TEST(Restore, WritesOnlyTheFieldsThatDiffer) {
    FieldBytes backup{};
    for (std::size_t i = 0; i < kFieldCount; ++i) backup[i] = static_cast<std::uint8_t>(i);
    FieldBytes now = backup;
    EXPECT_TRUE(restoreWrites(backup, now).empty());
    EXPECT_TRUE(backupDifferences(backup, now).empty());
    now[fieldAt(0x9DD1)] = 0x99;
    now[fieldAt(0x9D7E)] = 200;
    const auto writes = restoreWrites(backup, now);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].offset, 0x9D7Eu);
    EXPECT_EQ(writes[0].value, backup[fieldAt(0x9D7E)]);
    EXPECT_EQ(writes[1].offset, 0x9DD1u);
    EXPECT_EQ(writes[1].value, backup[fieldAt(0x9DD1)]);
}

}  // namespace
