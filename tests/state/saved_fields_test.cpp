// The check before a save: the 19 bytes every save writes, kept at a load and read again.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "state/saved_fields.hpp"
#include "state/state_error.hpp"
#include "state/state_file.hpp"
#include "state_test_support.hpp"

namespace morvane {
namespace {

using test::Bytes;

constexpr std::size_t kFileSize = 40579;
// The fields a save always writes, in the order the kept bytes hold them: A, B, sword, shield,
// bracelet, tunic, small keys, the ten inventory positions, trade item, then the ending switch.
constexpr std::uint32_t kSavedOffsets[] = {0x9D74, 0x9D73, 0x9DC1, 0x9DB7, 0x9DB6, 0x9E82, 0x9E43,
                                           0x9D75, 0x9D76, 0x9D77, 0x9D78, 0x9D79, 0x9D7A, 0x9D7B,
                                           0x9D7C, 0x9D7D, 0x9D7E, 0x9D81, 0x9E08};

class SavedFieldsTest : public ::testing::Test {
protected:
    std::string loadThen(const Bytes& later) {
        test::writeFile(path, original);
        kept = LoadState(path).savedFields;
        test::writeFile(path, later);
        return path;
    }

    test::TempDir dir;
    std::string path = dir.file("castle.st0");
    Bytes original = test::patternBytes(kFileSize);
    SavedFieldBytes kept{};
};

TEST_F(SavedFieldsTest, LoadKeepsTheBytesEverySaveWritesInFieldOrder) {
    Bytes state(kFileSize, 0);
    for (std::size_t i = 0; i < std::size(kSavedOffsets); ++i)
        state[kSavedOffsets[i]] = static_cast<std::uint8_t>(0xA0 + i);
    test::writeFile(path, state);
    const SavedFieldBytes bytes = LoadState(path).savedFields;
    for (std::size_t i = 0; i < kSavedFieldCount; ++i)
        EXPECT_EQ(bytes[i], 0xA0 + i) << "field " << i << " at offset " << kSavedOffsets[i];
}

struct Rewrite {
    const char* what;
    std::uint32_t offset;           // the byte the other program changes
    std::vector<Control> expected;  // the fields that then count as changed
};

TEST_F(SavedFieldsTest, OnlyTheSavedFieldsCount) {
    const Rewrite rewrites[] = {
        {"A button item", 0x9D74, {Control::cmbA}},
        {"tunic, the last byte", 0x9E82, {Control::cmbTunic}},
        {"inventory position 10", 0x9D7E, {Control::Combo1_9}},
        {"trade item", 0x9D81, {Control::cmbTrade}},
        {"ending switch", 0x9E08, {Control::Command1}},
        {"an option byte (flippers)", 0x9D7F, {}},
        {"an option byte (hearts)", 0x9DCD, {}},
        {"a byte between fields", 0x9D83, {}},
        {"a byte before every field", 0x0100, {}},
    };
    for (const Rewrite& rewrite : rewrites) {
        Bytes later = original;
        later[rewrite.offset] ^= 0x5A;
        loadThen(later);
        const auto now = ReadSavedFields(path);
        ASSERT_TRUE(now) << rewrite.what;
        EXPECT_EQ(changedFields(kept, *now), rewrite.expected) << rewrite.what;
    }
}

TEST_F(SavedFieldsTest, UnchangedRewrittenOrTouchedFileHasNoChange) {
    loadThen(original);
    EXPECT_TRUE(changedFields(kept, *ReadSavedFields(path)).empty());

    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now());
    EXPECT_TRUE(changedFields(kept, *ReadSavedFields(path)).empty());
}

TEST_F(SavedFieldsTest, AFileRenamedOverThePathIsComparedByWhatIsThereNow) {
    test::writeFile(path, original);
    kept = LoadState(path).savedFields;
    Bytes newer = original;
    newer[0x9DC1] = 3;  // sword level
    newer[0x9E08] = 0x01;
    const std::string beside = dir.file("castle.st0.new");
    test::writeFile(beside, newer);
    ASSERT_EQ(std::rename(beside.c_str(), path.c_str()), 0);
    const auto now = ReadSavedFields(path);
    ASSERT_TRUE(now);
    EXPECT_EQ(changedFields(kept, *now), (std::vector{Control::txtSword, Control::Command1}));
}

TEST_F(SavedFieldsTest, AMissingOrShortFileHoldsNoFields) {
    EXPECT_EQ(ReadSavedFields(dir.file("gone.st0")), std::nullopt);

    test::writeFile(path, Bytes(original.begin(), original.begin() + 0x9E82));  // one byte short
    EXPECT_EQ(ReadSavedFields(path), std::nullopt);
    test::writeFile(path, {});
    EXPECT_EQ(ReadSavedFields(path), std::nullopt);
}

TEST_F(SavedFieldsTest, AFileThatCannotBeReadIsAnError) {
    std::filesystem::create_directory(dir.file("folder.st0"));
    EXPECT_THROW(ReadSavedFields(dir.file("folder.st0")), StateError);

    test::writeFile(path, original);
    test::RecordingCalls recording;
    recording.log.openErrno = EACCES;
    EXPECT_THROW(ReadSavedFields(path, recording.calls()), StateError);
    recording.log.openErrno = 0;
    recording.log.preadErrno = EIO;
    EXPECT_THROW(ReadSavedFields(path, recording.calls()), StateError);
    EXPECT_TRUE(recording.allClosedOnce());
}

TEST_F(SavedFieldsTest, TheCheckIsOneReadAndWritesNothing) {
    test::writeFile(path, original);
    test::RecordingCalls recording;
    ASSERT_TRUE(ReadSavedFields(path, recording.calls()));
    EXPECT_EQ(recording.log.calls, (std::vector<std::string>{"open", "fstat", "pread", "close"}));
    EXPECT_EQ(test::readFile(path), original);
}

}  // namespace
}  // namespace morvane
