// SPDX-License-Identifier: MIT
// Comparing a backup with the file now, and the writes that take a save back.

#include <gtest/gtest.h>

#include <map>

#include "state/field_differences.hpp"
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

    const auto differences = fieldDifferences(backup, now);
    ASSERT_EQ(differences.size(), 4u);
    const std::map<Control, std::pair<std::string, std::string>> expected{
        {Control::cmbA, {"Nothing", "Hookshot"}},
        {Control::txtSword, {"0", "7"}},
        {Control::chkHearts, {"0, 0, 0", "0, 20, 0"}},
        {Control::Command1, {"OFF", "ON"}},
    };
    for (const FieldDifference& difference : differences) {
        ASSERT_TRUE(expected.contains(difference.control));
        EXPECT_EQ(difference.first, expected.at(difference.control).first);
        EXPECT_EQ(difference.second, expected.at(difference.control).second);
    }
    EXPECT_EQ(differences.front().control, Control::cmbA);  // values first, the switch last
    EXPECT_EQ(differences.back().control, Control::Command1);
}

TEST(Restore, WritesOnlyTheFieldsThatDiffer) {
    FieldBytes backup{};
    for (std::size_t i = 0; i < kFieldCount; ++i) backup[i] = static_cast<std::uint8_t>(i);
    FieldBytes now = backup;
    EXPECT_TRUE(restoreWrites(backup, now).empty());
    EXPECT_TRUE(fieldDifferences(backup, now).empty());
    now[fieldAt(0x9DD1)] = 0x99;
    now[fieldAt(0x9D7E)] = 200;
    const auto writes = restoreWrites(backup, now);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].offset, 0x9D7Eu);
    EXPECT_EQ(writes[0].value, backup[fieldAt(0x9D7E)]);
    EXPECT_EQ(writes[1].offset, 0x9DD1u);
    EXPECT_EQ(writes[1].value, backup[fieldAt(0x9DD1)]);
}

// A backup that differs in every field: all 48 bytes are written back, in one write that ends
// with the last field at 0x9E82, and the file then holds the backup's fields.
TEST(Restore, ABackupThatDiffersEverywhereIsWrittenBackWhole) {
    TempDir dir;
    const std::string path = dir.file("castle.st0");
    const Bytes file = patternBytes(kStateFileMinSize + 10);
    writeFile(path, file);
    FieldBytes backup = ReadFieldBytes(path);
    for (std::uint8_t& byte : backup) byte = static_cast<std::uint8_t>(byte ^ 0xFF);
    const auto writes = restoreWrites(backup, ReadFieldBytes(path));
    ASSERT_EQ(writes.size(), kFieldCount);
    EXPECT_EQ(writes.back().offset, 0x9E82u);

    RecordingCalls io;
    WriteBytesInPlace(path, writes, io.calls());
    EXPECT_EQ(ReadFieldBytes(path), backup);
    ASSERT_EQ(io.log.pwriteOffsets.size(), 1u);
    EXPECT_EQ(io.log.pwriteOffsets[0] + off_t(io.log.pwriteSizes[0]), 0x9E83);
    Bytes expected = file;
    for (const ByteWrite& write : writes) expected[write.offset] = write.value;
    EXPECT_EQ(readFile(path), expected);  // and no byte outside the fields
}

// A kill at any call of a restore leaves the fields all as they were or all as in the backup.
TEST(Restore, AKillAtAnyCallLeavesAllOrNothing) {
    TempDir dir;
    const std::string path = dir.file("castle.st0");
    const Bytes file = patternBytes(kStateFileMinSize);
    FieldBytes backup{};
    for (std::size_t i = 0; i < kFieldCount; ++i) backup[i] = static_cast<std::uint8_t>(i * 3);
    for (std::size_t killAt = 1;; ++killAt) {
        writeFile(path, file);
        const bool killed = killedAt(killAt, 0, [&](const PosixCalls& io) {
            WriteBytesInPlace(path, restoreWrites(backup, ReadFieldBytes(path, io)), io);
        });
        const FieldBytes now = ReadFieldBytes(path);
        EXPECT_TRUE(now == backup || fieldsOf(readFile(path)) == fieldsOf(file))
            << "kill at call " << killAt;
        if (!killed) break;
    }
}

}  // namespace
