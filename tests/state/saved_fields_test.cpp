// SPDX-License-Identifier: MIT
// The check before a save: the 19 bytes every save writes, kept at a load and read again.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "facts/state_facts.hpp"
#include "state/saved_fields.hpp"
#include "state/state_error.hpp"
#include "state/state_file.hpp"
#include "state_test_support.hpp"

namespace morvane {
namespace {

using test::Bytes;

// Length of each file the fixture writes; every saved field offset and 0x0100 must lie below it,
// because the tests write bytes at those offsets with unchecked indexing.
constexpr std::size_t kFileSize = 40579;
// The fields a save always writes, in the order the kept bytes hold them: the 18 value fields,
// then the ending switch.
std::vector<std::uint32_t> savedOffsets() {
    std::vector<std::uint32_t> offsets;
    for (const facts::ValueControl& control : facts::kValueControls)
        offsets.push_back(control.offset);
    // The ending switch is added after the value fields, so its index is the last one,
    // kSavedFieldCount - 1.
    offsets.push_back(facts::kEndingSwitchOffset);
    return offsets;
}

class SavedFieldsTest : public ::testing::Test {
protected:
    // Writes the pattern, keeps the saved-field bytes OpenState reads from it, then writes `later`
    // over the same path. changesOnDisk therefore compares a load of `original` against whatever
    // `later` holds, and each call resets `kept`.
    std::string loadThen(const Bytes& later) {
        test::writeFile(path, original);
        kept = OpenState(path).savedFields;
        test::writeFile(path, later);
        return path;
    }

    // The fields that differ from the kept ones, read again as the check before a save reads
    // them; nothing when the file no longer holds them.
    std::optional<std::vector<Control>> changesOnDisk() const {
        const StateOnDisk now = ReadStateOnDisk(path);
        // Missing and TooShort files carry no fields, so only Present has state to compare against
        // `kept`.
        if (now.presence != StateOnDisk::Presence::Present) return std::nullopt;
        return changedFields(kept, now.state.savedFields);
    }

    test::TempDir dir;
    // Built from `dir`, which is declared above it and so is constructed first; reordering these
    // members would read an unbuilt TempDir.
    std::string path = dir.file("castle.st0");
    Bytes original = test::patternBytes(kFileSize);
    // Zero until loadThen or a test fills it from OpenState.
    SavedFieldBytes kept{};
};

TEST_F(SavedFieldsTest, LoadKeepsTheBytesEverySaveWritesInFieldOrder) {
    // Every byte is zero except the saved fields, and each field gets its own value. For example,
    // field 0 holds 0xA0 and the ending switch at index 18 holds 0xB2, so a swapped or shifted
    // field shows as a wrong value.
    Bytes state(kFileSize, 0);
    const auto offsets = savedOffsets();
    // Stops before the loop below reads `bytes` by an index count that would not match the
    // offsets.
    ASSERT_EQ(offsets.size(), kSavedFieldCount);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        state[offsets[i]] = static_cast<std::uint8_t>(0xA0 + i);
    test::writeFile(path, state);
    const SavedFieldBytes bytes = OpenState(path).savedFields;
    for (std::size_t i = 0; i < kSavedFieldCount; ++i)
        EXPECT_EQ(bytes[i], 0xA0 + i) << "field " << i << " at offset " << offsets[i];
}

struct Rewrite {
    const char* what;
    std::uint32_t offset;           // the byte the other program changes
    std::vector<Control> expected;  // the fields that then count as changed
};

TEST_F(SavedFieldsTest, OnlyTheSavedFieldsCount) {
    // Each row flips one byte. The first five are saved fields and name their one control. Option
    // bytes, a gap byte and a byte before every field expect an empty list, not nothing, because
    // the file is still present.
    const Rewrite rewrites[] = {
        {"A button item", facts::offsetOf("AButtonItem"), {Control::cmbA}},
        {"tunic, the last byte", facts::offsetOf("TunicColor"), {Control::cmbTunic}},
        {"inventory position 10", facts::offsetOf("InventorySlot10"), {Control::Combo1_9}},
        {"trade item", facts::offsetOf("TradeItem"), {Control::cmbTrade}},
        {"ending switch", facts::kEndingSwitchOffset, {Control::Command1}},
        {"an option byte (flippers)", facts::offsetOf("Flippers"), {}},
        {"an option byte (hearts)", facts::offsetOf("HeartBytes[1]"), {}},
        {"a byte between fields (after the shells)", facts::offsetOf("SecretShells") + 1, {}},
        {"a byte before every field", 0x0100, {}},
    };
    for (const Rewrite& rewrite : rewrites) {
        // A fresh copy for each row, so exactly one byte differs from what was kept.
        Bytes later = original;
        // XOR with a non-zero mask always changes the byte, whatever the pattern held there.
        later[rewrite.offset] ^= 0x5A;
        loadThen(later);
        EXPECT_EQ(changesOnDisk(), rewrite.expected) << rewrite.what;
    }
}

TEST_F(SavedFieldsTest, UnchangedRewrittenOrTouchedFileHasNoChange) {
    loadThen(original);
    EXPECT_EQ(changesOnDisk(), std::vector<Control>{});

    // Only the modification time changes, so the comparison is expected to go by bytes, not by
    // time.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now());
    EXPECT_EQ(changesOnDisk(), std::vector<Control>{});
}

TEST_F(SavedFieldsTest, AFileRenamedOverThePathIsComparedByWhatIsThereNow) {
    test::writeFile(path, original);
    kept = OpenState(path).savedFields;
    Bytes newer = original;
    newer[facts::offsetOf("SwordLevel")] = 3;
    newer[facts::kEndingSwitchOffset] = facts::kEndingOn;
    const std::string beside = dir.file("castle.st0.new");
    test::writeFile(beside, newer);
    // The rename puts a different file at the path, and changesOnDisk opens the path again. The
    // order expected below, Sword Level before the ending switch, follows the saved-field order.
    ASSERT_EQ(std::rename(beside.c_str(), path.c_str()), 0);
    EXPECT_EQ(changesOnDisk(), (std::vector{Control::txtSword, Control::Command1}));
}

TEST_F(SavedFieldsTest, AMissingOrShortFileHoldsNoFields) {
    EXPECT_EQ(ReadStateOnDisk(dir.file("gone.st0")).presence, StateOnDisk::Presence::Missing);

    test::writeFile(path, Bytes(original.begin(),
                                original.begin() + facts::kLastFieldOffset));  // one byte short
    EXPECT_EQ(ReadStateOnDisk(path).presence, StateOnDisk::Presence::TooShort);
    // An empty file exists, so it counts as TooShort rather than Missing.
    test::writeFile(path, {});
    EXPECT_EQ(ReadStateOnDisk(path).presence, StateOnDisk::Presence::TooShort);
}

TEST_F(SavedFieldsTest, AFileThatCannotBeReadIsAnError) {
    // A folder at the path exists, so it is not Missing; reading it throws instead of answering
    // TooShort.
    std::filesystem::create_directory(dir.file("folder.st0"));
    EXPECT_THROW(ReadStateOnDisk(dir.file("folder.st0")), StateError);

    test::writeFile(path, original);
    test::RecordingCalls recording;
    recording.log.openErrno = EACCES;
    EXPECT_THROW(ReadStateOnDisk(path, recording.calls()), StateError);
    // Clears the open failure so the second throw comes from pread alone.
    recording.log.openErrno = 0;
    recording.log.preadErrno = EIO;
    EXPECT_THROW(ReadStateOnDisk(path, recording.calls()), StateError);
    // Every descriptor opened across both failing reads, including the one open when pread failed,
    // is closed exactly once.
    EXPECT_TRUE(recording.allClosedOnce());
}

TEST_F(SavedFieldsTest, TheCheckIsOneReadAndWritesNothing) {
    test::writeFile(path, original);
    test::RecordingCalls recording;
    ASSERT_EQ(ReadStateOnDisk(path, recording.calls()).presence, StateOnDisk::Presence::Present);
    // The exact call list shows a single pread for the whole check and no write or rename.
    EXPECT_EQ(recording.log.calls, (std::vector<std::string>{"open", "fstat", "pread", "close"}));
    EXPECT_EQ(test::readFile(path), original);
}

}  // namespace
}  // namespace morvane
