// SPDX-License-Identifier: MIT
// Saving the texts, option ticks and ending switch back into a state file, in place.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "state/state_file.hpp"
#include "state_test_support.hpp"

using namespace morvane;
using namespace morvane::test;

namespace {

using Changes = std::map<std::uint32_t, std::uint8_t>;

// Fixture for saving tests. SetUp writes a known file, loaded() reads its texts back as a user
// would see them, and saveAndCompare saves and reports each changed byte by offset. Tests call
// loaded() after SetUp has run, and expected bytes are compared against original.
class SaveStateTest : public ::testing::Test {
protected:
    // 4096 bytes past the minimum, so a save that truncated or grew the file would show up in the
    // length check.
    void SetUp() override {
        // Longer than the fields reach, non-zero everywhere, and some value fields hold codes
        // that have names, so that a load and save go through the code tables both ways.
        original = patternBytes(kStateFileMinSize + 4096);
        original[0x9D74] = 6;   // A button: Hookshot
        original[0x9D77] = 13;  // Position 3: Boomerang
        original[0x9D81] = 8;   // trade item: Hibicus
        original[0x9E82] = 1;   // Red Tunic: the third entry of the tunic list
        original[0x9DC1] = 12;  // sword level: two digits
        original[0x9E43] = 0;   // small keys
        // No option byte may already hold what its option writes, or the write would not show.
        for (const facts::OptionBytes& option : facts::optionBytes())
            for (auto [offset, byte] : option.bytes) original[offset] = 0xEE;
        // The single state file every test in this fixture saves into, unless a test names another
        // path.
        path = dir.file("state.st0");
        writeFile(path, original);
    }

    // What the controls hold right after a load, nothing ticked; "X" makes the button write
    // nothing.
    SaveInput loaded(const std::string& caption = "X") const {
        SaveInput input;
        input.texts = OpenState(path).texts;
        // Only the exact captions "OFF" and "ON" write the ending byte. Any other caption, "X"
        // included, leaves 0x9E08 alone.
        input.endingCaption = caption;
        return input;
    }

    // Saves and gives every byte that changed; the file must keep its length.
    Changes saveAndCompare(const SaveInput& input) {
        SaveState(path, input);
        const Bytes after = readFile(path);
        // A save writes in place: the file neither shrinks to the fields nor grows.
        EXPECT_EQ(after.size(), original.size());
        // Returns offset to new byte for each position that differs. An empty map means the save
        // left the file untouched.
        return changes(original, after);
    }

    TempDir dir;
    Bytes original;
    std::string path;
};

// --- An unedited save --------------------------------------------------------------------

struct CaptionCase {
    const char* caption;
    // OFF writes 0x0B and ON writes 0x01. An empty optional means the caption must not touch the
    // byte.
    std::optional<std::uint8_t> ending;  // the byte at 0x9E08, or nothing written
};

std::ostream& operator<<(std::ostream& out, const CaptionCase& c) {
    return out << "caption \"" << c.caption << '"';
}

class SaveAfterLoad : public SaveStateTest, public ::testing::WithParamInterface<CaptionCase> {};

// Texts loaded and saved straight back must reproduce every value byte through the name tables, so
// only the caption may cause a change.
TEST_P(SaveAfterLoad, ChangesNothingButTheEndingSwitch) {
    const CaptionCase& c = GetParam();
    const Changes changed = saveAndCompare(loaded(c.caption));
    Changes expected;
    if (c.ending) expected[0x9E08] = *c.ending;
    EXPECT_EQ(changed, expected);
}

// Captions match exactly: lowercase, mixed case, a trailing blank and the empty caption all write
// nothing.
INSTANTIATE_TEST_SUITE_P(Captions, SaveAfterLoad,
                         ::testing::Values(CaptionCase{"OFF", 0x0B}, CaptionCase{"ON", 0x01},
                                           CaptionCase{"", std::nullopt},
                                           CaptionCase{"on", std::nullopt},
                                           CaptionCase{"Off", std::nullopt},
                                           CaptionCase{"ON ", std::nullopt}));

// --- Options -----------------------------------------------------------------------------

class SaveOneOption : public SaveStateTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SaveOneOption, WritesExactlyItsBytes) {
    const facts::OptionBytes& option = facts::optionBytes()[GetParam()];
    SCOPED_TRACE(option.name);
    Changes expected;
    // Each option writes its own offset-to-byte pairs. The expected map holds exactly these and no
    // ending byte, since loaded() uses "X".
    for (auto [offset, byte] : option.bytes) {
        // SetUp filled every option byte with 0xEE, so this fires only if an option writes 0xEE
        // itself.
        ASSERT_NE(original[offset], byte) << "the fixture would hide this write";
        expected[offset] = byte;
    }
    SaveInput input = loaded();
    // Tick state 1 is ticked; the other options stay at the default.
    input.ticks[GetParam()] = 1;
    EXPECT_EQ(saveAndCompare(input), expected);
}

// One test per option index, each named after the option's name so a failure says which option
// broke.
INSTANTIATE_TEST_SUITE_P(EachOption, SaveOneOption, ::testing::Range<std::size_t>(0, kOptionCount),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(facts::optionBytes()[info.param].name);
                         });

TEST_F(SaveStateTest, AllOptionsTickedWriteAllTheirBytesAndNothingBetween) {
    SaveInput input = loaded("OFF");
    input.ticks.fill(1);
    // With "OFF" the ending byte changes too, so expected starts with 0x9E08 set to 0x0B.
    Changes expected{{0x9E08, 0x0B}};
    for (const facts::OptionBytes& option : facts::optionBytes())
        for (auto [offset, byte] : option.bytes) expected[offset] = byte;
    // The single write spans from the lowest changed byte to the highest. Bytes between the option
    // offsets lie inside it, so they must be written back with the values they already held.
    EXPECT_EQ(saveAndCompare(input), expected);
}

TEST_F(SaveStateTest, GrayedAndUntickedOptionsWriteNothing) {
    // 0 is unticked and 2 is grayed. Neither may write, and with caption "X" nothing else changes
    // either.
    for (int tick : {0, 2}) {
        SCOPED_TRACE(tick);
        SaveInput input = loaded();
        input.ticks.fill(tick);
        EXPECT_EQ(saveAndCompare(input), Changes{});
    }
}

// --- Edited values -----------------------------------------------------------------------

struct EditCase {
    Control control;
    const char* text;
    std::uint32_t offset;
    std::uint8_t byte;
};

std::ostream& operator<<(std::ostream& out, const EditCase& c) {
    return out << '"' << c.text << "\" at 0x" << std::hex << c.offset;
}

class SaveEditedValue : public SaveStateTest, public ::testing::WithParamInterface<EditCase> {};

// A text edit changes one byte, at the offset given by the control's field.
TEST_P(SaveEditedValue, WritesOneByteAtTheControlsOffset) {
    const EditCase& c = GetParam();
    ASSERT_NE(original[c.offset], c.byte) << "the fixture would hide this write";
    SaveInput input = loaded();
    input.texts[valueIndex(c.control)] = c.text;
    EXPECT_EQ(saveAndCompare(input), (Changes{{c.offset, c.byte}}));
}

// Names match exactly within the control's own table. "sword" writes 0, and "Mirror" writes 0 on
// the A button but 0x0E as a trade item. A text that is not a name is read as a number, and "3.5"
// saves as 4. Texts with no number, such as "x", "-" and "", save as 0.
INSTANTIATE_TEST_SUITE_P(Edits, SaveEditedValue,
                         ::testing::Values(EditCase{Control::cmbA, "Sword", 0x9D74, 0x01},
                                           EditCase{Control::cmbA, "7", 0x9D74, 0x07},
                                           EditCase{Control::cmbA, "sword", 0x9D74, 0x00},
                                           EditCase{Control::cmbA, "Mirror", 0x9D74, 0x00},
                                           EditCase{Control::cmbB, "Hookshot", 0x9D73, 0x06},
                                           EditCase{Control::txtSword, "x", 0x9DC1, 0x00},
                                           EditCase{Control::txtSword, "-", 0x9DC1, 0x00},
                                           EditCase{Control::txtSword, "3", 0x9DC1, 0x03},
                                           EditCase{Control::txtShield, "", 0x9DB7, 0x00},
                                           EditCase{Control::txtBracelet, "3.5", 0x9DB6, 0x04},
                                           EditCase{Control::cmbTunic, "Blue Tunic", 0x9E82, 0x02},
                                           EditCase{Control::cmbTunic, "Green Tunic", 0x9E82, 0x00},
                                           EditCase{Control::txtSmallKeys, "255", 0x9E43, 0xFF},
                                           EditCase{Control::Combo1_0, "Boomerang", 0x9D75, 0x0D},
                                           EditCase{Control::Combo1_4, "Shovel", 0x9D79, 0x0B},
                                           EditCase{Control::Combo1_9, "Wand", 0x9D7E, 0x07},
                                           EditCase{Control::cmbTrade, "200", 0x9D81, 0xC8},
                                           EditCase{Control::cmbTrade, "Mirror", 0x9D81, 0x0E},
                                           EditCase{Control::cmbTrade, "Hook", 0x9D81, 0x0B}));

// Codes go in as numbers or names and come back out as names where the table has one.
TEST_F(SaveStateTest, LoadAfterSaveShowsWhatTheFileNowHolds) {
    SaveInput input = loaded("ON");
    input.texts[valueIndex(Control::cmbA)] = "7";
    input.texts[valueIndex(Control::cmbB)] = "14";
    // After loading back, this shows as "4", the rounded value, not the text typed.
    input.texts[valueIndex(Control::txtSword)] = "3.5";
    input.texts[valueIndex(Control::cmbTunic)] = "Blue Tunic";
    input.texts[valueIndex(Control::Combo1_0)] = "sword";
    input.texts[valueIndex(Control::cmbTrade)] = "Mirror";
    SaveState(path, input);

    ValueTexts expected = input.texts;
    // Code 7 has a name, so the digits typed come back as "Wand". The "14" on cmbB has none and
    // stays as typed.
    expected[valueIndex(Control::cmbA)] = "Wand";
    expected[valueIndex(Control::txtSword)] = "4";
    // "sword" matched no name and saved as 0, which loads as "Nothing".
    expected[valueIndex(Control::Combo1_0)] = "Nothing";
    EXPECT_EQ(OpenState(path).texts, expected);
}

// --- Values that do not fit a byte -------------------------------------------------------

struct OverflowCase {
    Control control;
    std::string text;
    std::string message;
};

// `count` copies of `piece`.
std::string repeated(const std::string& piece, std::size_t count) {
    // Builds the long texts for the overflow cases. With a multibyte piece, count is characters
    // and not bytes.
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

// A long text goes into the test's name by its length.
std::ostream& operator<<(std::ostream& out, const OverflowCase& c) {
    // Texts of up to 16 bytes print in full. Longer ones print by length, so a 5000-byte text does
    // not flood a failure message.
    if (c.text.size() <= 16) return out << '"' << c.text << '"';
    return out << c.text.size() << "-byte text";
}

class SaveOverflow : public SaveStateTest, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(SaveOverflow, WritesNothingAndNamesTheControl) {
    const OverflowCase& c = GetParam();
    // "ON" and every option ticked, so a save that slipped past the range check would change many
    // bytes.
    SaveInput input = loaded("ON");
    input.ticks.fill(1);
    // This valid edit is placed before the bad one, so the check below proves no value is written
    // before all values pass.
    input.texts[valueIndex(Control::cmbA)] = "Sword";  // would be written first
    input.texts[valueIndex(c.control)] = c.text;
    try {
        SaveState(path, input);
        FAIL() << "the save did not stop";
    } catch (const StateError& error) {
        EXPECT_EQ(error.what(), c.message);
    }
    // Byte-for-byte identical: the range error stops the save before anything reaches the file.
    EXPECT_EQ(readFile(path), original);
}

// Each message names the control by its label, such as "Position 5" for Combo1_4. "255.5" and
// "-0.6" are refused even though "3.5" saves as 4. Forty nines are quoted whole, while 41 or 5000
// give 39 nines and an ellipsis, 40 characters in all. The last case has 50 characters, 3 digits
// and 47 letters é, and is cut to "300", 36 letters é and the ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Texts, SaveOverflow,
    ::testing::Values(
        OverflowCase{Control::Combo1_4, "300", "Position 5: \"300\" is not a value from 0 to 255"},
        OverflowCase{Control::cmbTunic, "256", "Tunic: \"256\" is not a value from 0 to 255"},
        OverflowCase{Control::txtSword, "-1", "Sword Level: \"-1\" is not a value from 0 to 255"},
        OverflowCase{Control::cmbTrade, "255.5",
                     "Trade Item: \"255.5\" is not a value from 0 to 255"},
        OverflowCase{Control::txtSmallKeys, "-0.6",
                     "Small Keys: \"-0.6\" is not a value from 0 to 255"},
        // A message quotes at most 40 characters of a value, the last of them an ellipsis.
        OverflowCase{Control::cmbA, repeated("9", 40),
                     "A Button Slot: \"" + repeated("9", 40) + "\" is not a value from 0 to 255"},
        OverflowCase{Control::cmbA, repeated("9", 41),
                     "A Button Slot: \"" + repeated("9", 39) + "…\" is not a value from 0 to 255"},
        OverflowCase{Control::txtShield, repeated("9", 5000),
                     "Shield Level: \"" + repeated("9", 39) + "…\" is not a value from 0 to 255"},
        // Characters, not bytes: "é" is two bytes of UTF-8. A value reads as its leading number.
        OverflowCase{
            Control::Combo1_0, "300" + repeated("é", 47),
            "Position 1: \"300" + repeated("é", 36) + "…\" is not a value from 0 to 255"}));

TEST_F(SaveStateTest, AnOverflowDoesNotCreateAMissingFile) {
    const std::string missing = dir.file("new.st0");
    SaveInput input = loaded("OFF");
    input.texts[valueIndex(Control::cmbTrade)] = "1000";
    // The bad trade value makes the save throw, and the thrown error leaves no file behind.
    EXPECT_THROW(SaveState(missing, input), StateError);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// --- Missing and short files -------------------------------------------------------------

// A state made out of nothing, or a short file grown to the fields' length, is no state the game
// can load: such a file is refused before anything is written.
TEST_F(SaveStateTest, AMissingFileIsNotCreated) {
    const std::string missing = dir.file("new.st0");
    RecordingCalls io;
    try {
        // A save opens an existing file only. A missing one yields ENOENT rather than a freshly
        // created file.
        SaveState(missing, loaded("ON"), io.calls());
        FAIL() << "the save did not fail";
    } catch (const StateError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open \"" + missing + "\": " + std::strerror(ENOENT));
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
    // No pwrite, so nothing was written anywhere before the refusal.
    EXPECT_EQ(io.log.count("pwrite"), 0u);
}

TEST_F(SaveStateTest, AShortFileIsRefusedAndKeepsItsBytes) {
    const SaveInput input = loaded("ON");
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1024}, std::size_t{kStateFileMinSize - 1}}) {
        const Bytes start = patternBytes(size);
        writeFile(path, start);
        RecordingCalls io;
        try {
            SaveState(path, input, io.calls());
            // ADD_FAILURE, unlike FAIL, does not return from the test, so the other sizes still
            // run.
            ADD_FAILURE() << "a file of " << size << " bytes was written";
        } catch (const StateError& error) {
            // The message begins with the path, so only the size rule is matched here.
            EXPECT_THAT(error.what(), ::testing::HasSubstr("a state file holds at least 40,579"));
        }
        // The refused file keeps its length and bytes: it is not grown to the fields' length.
        EXPECT_EQ(readFile(path), start) << size << " bytes";
        EXPECT_EQ(io.log.count("pwrite"), 0u);
        EXPECT_TRUE(io.allClosedOnce());
    }
}

TEST_F(SaveStateTest, WriteBytesInPlaceWritesExactlyTheBytesGivenInOneCall) {
    RecordingCalls io;
    // Two bytes 71 apart are written by one pwrite. It starts at 0x9DC1 and is 0x9E08 - 0x9DC1 + 1
    // = 72 bytes long, so the 70 bytes between are written back with their own values.
    WriteBytesInPlace(path, {{0x9DC1, 7}, {0x9E08, 1}}, io.calls());
    EXPECT_EQ(changes(original, readFile(path)), (Changes{{0x9DC1, 7}, {0x9E08, 1}}));
    EXPECT_EQ(io.log.pwriteOffsets, (std::vector<off_t>{0x9DC1}));
    EXPECT_EQ(io.log.pwriteSizes, (std::vector<std::size_t>{0x9E08 - 0x9DC1 + 1}));
}

TEST_F(SaveStateTest, ReadFieldBytesGivesEveryFieldInMapOrder) {
    const FieldBytes bytes = ReadFieldBytes(path);
    // Position i of the result is the byte at fieldMap()[i].offset, the same order that
    // restoreWrites and fieldDifferences use.
    for (std::size_t i = 0; i < kFieldCount; ++i)
        EXPECT_EQ(bytes[i], original[fieldMap()[i].offset]) << fieldMap()[i].name;
}

// --- Failures ----------------------------------------------------------------------------

template <typename Check>
void expectStateError(const std::string& path, const SaveInput& input, const PosixCalls& io,
                      Check check) {
    // FAIL inside this helper returns only from the helper, so the calling test still runs its
    // checks on the recorded calls and the file.
    try {
        SaveState(path, input, io);
        FAIL() << "the save did not fail";
    } catch (const StateError& error) {
        check(std::string(error.what()));
    }
}

TEST_F(SaveStateTest, ADirectoryIsAnError) {
    const std::string folder = dir.file("folder.st0");
    // A real directory at the save path, to be opened for writing.
    std::filesystem::create_directory(folder);
    RecordingCalls io;
    expectStateError(folder, loaded("OFF"), io.calls(), [&](const std::string& message) {
        // The system refuses to open a folder for writing.
        EXPECT_EQ(message, "Cannot open \"" + folder + "\": " + std::strerror(EISDIR));
    });
    EXPECT_EQ(io.log.count("pwrite"), 0u);
    EXPECT_TRUE(io.allClosedOnce());
}

TEST_F(SaveStateTest, AMissingFolderIsAnError) {
    // The parent folder does not exist. The save must not create it, so open fails with ENOENT.
    const std::string inside = dir.file("no-such-folder/state.st0");
    RecordingCalls io;
    expectStateError(inside, loaded("OFF"), io.calls(), [&](const std::string& message) {
        EXPECT_EQ(message, "Cannot open \"" + inside + "\": " + std::strerror(ENOENT));
    });
}

TEST_F(SaveStateTest, AnOpenFailureWritesNothing) {
    RecordingCalls io;
    // Injected open failure: no descriptor exists, so no close is expected and the file keeps its
    // bytes.
    io.log.openErrno = EACCES;
    expectStateError(path, loaded("OFF"), io.calls(), [&](const std::string& message) {
        EXPECT_EQ(message, "Cannot open \"" + path + "\": " + std::strerror(EACCES));
    });
    EXPECT_EQ(io.log.count("pwrite"), 0u);
    EXPECT_EQ(io.log.count("close"), 0u);
    EXPECT_EQ(readFile(path), original);
}

TEST_F(SaveStateTest, AFailedWriteChangesNoFieldAndClosesTheFile) {
    SaveInput input = loaded("OFF");
    // Three edits guarantee there is a pwrite to fail.
    input.texts[valueIndex(Control::cmbA)] = "Sword";
    input.texts[valueIndex(Control::cmbB)] = "Bombs";
    input.texts[valueIndex(Control::txtSword)] = "9";
    RecordingCalls io;
    // The first pwrite, the only one a save makes, fails with ENOSPC.
    io.log.failPwriteNumber = 1;
    io.log.pwriteErrno = ENOSPC;
    expectStateError(path, input, io.calls(), [&](const std::string& message) {
        EXPECT_EQ(message, "Cannot write \"" + path + "\": " + std::strerror(ENOSPC));
    });
    // The failed write is not retried.
    EXPECT_EQ(io.log.count("pwrite"), 1u);
    // No fsync follows a failed write. The error goes straight to the caller once the file is
    // closed.
    EXPECT_EQ(io.log.count("fsync"), 0u);
    EXPECT_TRUE(io.allClosedOnce());
    // The file is expected to hold no partly written fields after the failure.
    EXPECT_EQ(readFile(path), original);
}

TEST_F(SaveStateTest, AWriteThatWritesNothingIsAnError) {
    RecordingCalls io;
    io.log.failPwriteNumber = 1;
    // A pwrite that returns 0 reports no errno of its own, so the message carries EIO.
    io.log.failedPwriteResult = 0;
    expectStateError(path, loaded("OFF"), io.calls(), [&](const std::string& message) {
        EXPECT_EQ(message, "Cannot write \"" + path + "\": " + std::strerror(EIO));
    });
    EXPECT_EQ(io.log.count("pwrite"), 1u);
    EXPECT_TRUE(io.allClosedOnce());
}

TEST_F(SaveStateTest, AFailedFlushReachesTheCallerAndClosesTheFile) {
    RecordingCalls io;
    // With caption "OFF" the ending byte changes, so a write happens and is followed by the fsync
    // that is made to fail.
    io.log.fsyncErrno = EIO;
    expectStateError(path, loaded("OFF"), io.calls(), [&](const std::string& message) {
        EXPECT_EQ(message, "Cannot flush \"" + path + "\": " + std::strerror(EIO));
    });
    EXPECT_EQ(io.log.count("fsync"), 1u);
    EXPECT_TRUE(io.allClosedOnce());
}

TEST_F(SaveStateTest, AFailedCloseIsReportedAndNotRetried) {
    RecordingCalls io;
    // The close itself fails after a normal save. The error reaches the caller, yet the descriptor
    // is counted as closed once and not closed again.
    io.log.closeErrno = EIO;
    expectStateError(path, loaded("OFF"), io.calls(), [&](const std::string& message) {
        EXPECT_EQ(message, "Cannot close \"" + path + "\": " + std::strerror(EIO));
    });
    EXPECT_TRUE(io.allClosedOnce());
}

// --- The calls a save makes ---------------------------------------------------------------

struct CallCase {
    const char* caption;
    int tick;
    // An empty optional means no byte changes, so neither pwrite nor fsync may appear.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> span;  // the one write's first and last
};

std::ostream& operator<<(std::ostream& out, const CallCase& c) {
    return out << "caption \"" << c.caption << "\", ticks " << c.tick;
}

class SaveCalls : public SaveStateTest, public ::testing::WithParamInterface<CallCase> {};

// One look through the descriptor opened for writing, then, when a byte changes, one pwrite
// from the first changed byte to the last and one fsync.
TEST_P(SaveCalls, OnePwriteOverTheChangedSpanThenOneFsyncThenClose) {
    const CallCase& c = GetParam();
    SaveInput input = loaded(c.caption);
    input.ticks.fill(c.tick);
    RecordingCalls io;
    SaveState(path, input, io.calls());

    std::vector<std::string> calls = io.log.calls;
    // fstat is dropped from the comparison, so the test fixes the order of the other calls only.
    std::erase(calls, "fstat");
    // Each save reads through the descriptor it opened for writing, even when nothing needs
    // writing.
    std::vector<std::string> expected{"open", "pread"};
    if (c.span) expected.insert(expected.end(), {"pwrite", "fsync"});
    expected.push_back("close");
    EXPECT_EQ(calls, expected);
    if (c.span) {
        EXPECT_EQ(io.log.pwriteOffsets, (std::vector<off_t>{c.span->first}));
        // The size is last minus first plus one, so the span's last byte is included.
        EXPECT_EQ(io.log.pwriteSizes,
                  (std::vector<std::size_t>{c.span->second - c.span->first + 1}));
    }
    EXPECT_TRUE(io.allClosedOnce());
}

// "X" with nothing ticked writes nothing. "OFF" writes only 0x9E08, whether the options are
// unticked or grayed. "ON" with everything ticked spans 0x9D7F to 0x9E42, which covers 0x9E08, so
// one pwrite still holds every change.
INSTANTIATE_TEST_SUITE_P(Saves, SaveCalls,
                         ::testing::Values(CallCase{"X", 0, std::nullopt},
                                           CallCase{"OFF", 0, {{0x9E08, 0x9E08}}},
                                           CallCase{"OFF", 2, {{0x9E08, 0x9E08}}},
                                           CallCase{"ON", 1, {{0x9D7F, 0x9E42}}}));

}  // namespace
