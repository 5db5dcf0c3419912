// SPDX-License-Identifier: MIT
// Loading a state file into the texts of the 18 value controls.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "state/state_file.hpp"
#include "state_test_support.hpp"

using namespace morvane;
using namespace morvane::test;

namespace {

// Fixture for loading tests: makeState writes the given bytes, by default a pattern file of
// exactly kStateFileMinSize bytes, to a name in the fixture's directory and returns the path that
// is then handed to OpenState.
class OpenStateTest : public ::testing::Test {
protected:
    // A state file just long enough to hold every field, filled with the pattern.
    std::string makeState(const std::string& name, Bytes bytes = patternBytes(kStateFileMinSize)) {
        const std::string path = dir.file(name);
        writeFile(path, bytes);
        return path;
    }

    TempDir dir;
};

// One row of the load table: a control, the file offset of its byte, the byte written there, and
// the text the control must show. A code with a name shows the name, as 6 at 0x9D74 shows
// "Hookshot". A code without one shows its decimal digits, as 14 for cmbB shows "14".
struct LoadCase {
    Control control;
    std::uint32_t offset;
    std::uint8_t byte;
    const char* text;
};

// gtest prints a failing parameter with this. The byte is printed before std::hex switches the
// stream, so it stays decimal: the Hookshot row prints "byte 6 at 0x9d74".
std::ostream& operator<<(std::ostream& out, const LoadCase& c) {
    return out << "byte " << int(c.byte) << " at 0x" << std::hex << c.offset;
}

class OpenStateShows : public OpenStateTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(OpenStateShows, TheByteAsItsControlText) {
    const LoadCase& c = GetParam();
    Bytes bytes = patternBytes(kStateFileMinSize);
    // Only this byte departs from the pattern, so the text checked comes from this byte alone and
    // not from a neighbour.
    bytes[c.offset] = c.byte;
    const ValueTexts texts = OpenState(makeState("state.st0", bytes)).texts;
    // valueIndex turns a Control into its position in ValueTexts, the order in which OpenState
    // fills the texts.
    EXPECT_EQ(texts[valueIndex(c.control)], c.text);
}

// Each table has a last named code. For example, cmbTrade names 14 "Mirror" but shows 15 as "15",
// and cmbTunic names 0 to 2 but shows 3 as "3". Text-box controls such as txtSword always show the
// plain number.
INSTANTIATE_TEST_SUITE_P(FieldBytes, OpenStateShows,
                         ::testing::Values(LoadCase{Control::cmbA, 0x9D74, 0, "Nothing"},
                                           LoadCase{Control::cmbA, 0x9D74, 6, "Hookshot"},
                                           LoadCase{Control::cmbB, 0x9D73, 13, "Boomerang"},
                                           LoadCase{Control::cmbB, 0x9D73, 14, "14"},
                                           LoadCase{Control::Combo1_0, 0x9D75, 255, "255"},
                                           LoadCase{Control::Combo1_4, 0x9D79, 1, "Sword"},
                                           LoadCase{Control::Combo1_9, 0x9D7E, 3, "Power Bracelet"},
                                           LoadCase{Control::cmbTrade, 0x9D81, 0, "Nothing"},
                                           LoadCase{Control::cmbTrade, 0x9D81, 8, "Hibicus"},
                                           LoadCase{Control::cmbTrade, 0x9D81, 14, "Mirror"},
                                           LoadCase{Control::cmbTrade, 0x9D81, 15, "15"},
                                           LoadCase{Control::cmbTunic, 0x9E82, 0, "Green Tunic"},
                                           LoadCase{Control::cmbTunic, 0x9E82, 1, "Red Tunic"},
                                           LoadCase{Control::cmbTunic, 0x9E82, 2, "Blue Tunic"},
                                           LoadCase{Control::cmbTunic, 0x9E82, 3, "3"},
                                           LoadCase{Control::txtSword, 0x9DC1, 12, "12"},
                                           LoadCase{Control::txtSword, 0x9DC1, 1, "1"},
                                           LoadCase{Control::txtShield, 0x9DB7, 255, "255"},
                                           LoadCase{Control::txtBracelet, 0x9DB6, 2, "2"},
                                           LoadCase{Control::txtSmallKeys, 0x9E43, 0, "0"}));

// Each control reads its own byte: a file whose 18 fields all differ shows 18 different texts.
TEST_F(OpenStateTest, EveryControlReadsItsOwnOffset) {
    Bytes bytes = patternBytes(kStateFileMinSize);
    // Starting at 100, the fields get 100, 101, 102 and so on, all different and all within a
    // byte. The test expects codes this high to show as bare digits for every control.
    std::uint8_t next = 100;
    for (const facts::ValueControl& value : facts::kValueControls) bytes[value.offset] = next++;

    const ValueTexts texts = OpenState(makeState("distinct.st1", bytes)).texts;
    // Reset so the second walk repeats the first one's numbering. It also relies on texts[i]
    // belonging to kValueControls[i].
    next = 100;
    for (std::size_t i = 0; i < facts::kValueControls.size(); ++i)
        EXPECT_EQ(texts[i], std::to_string(next++)) << facts::kValueControls[i].name;
}

TEST_F(OpenStateTest, LoadsTheSameTextsTwiceAndLeavesTheFileAlone) {
    // One hundred bytes past the minimum, so a longer file is shown to load as well.
    Bytes bytes = patternBytes(kStateFileMinSize + 100);
    const std::string path = makeState("twice.st2", bytes);
    const ValueTexts first = OpenState(path).texts;
    const ValueTexts second = OpenState(path).texts;
    EXPECT_EQ(first, second);
    // Loading only reads: the file keeps every byte it had.
    EXPECT_EQ(readFile(path), bytes);
}

TEST_F(OpenStateTest, AFileOfExactlyTheMinimumSizeHoldsTheTunicAsItsLastByte) {
    // All zeros except the last byte. The tunic is read from 0x9E82, so the minimum size is 0x9E83
    // and the tunic is the last byte of such a file.
    Bytes bytes(kStateFileMinSize, 0);
    bytes.back() = 2;
    const ValueTexts texts = OpenState(makeState("exact.st3", bytes)).texts;
    EXPECT_EQ(texts[valueIndex(Control::cmbTunic)], "Blue Tunic");
    // Zero bytes elsewhere load through the tables too: code 0 of the A button is "Nothing".
    EXPECT_EQ(texts[valueIndex(Control::cmbA)], "Nothing");
}

struct ShortSize {
    std::size_t size;
    // Sizes are written with comma thousands separators, so 1024 appears as "1,024".
    const char* shown;  // the size as the message writes it
};

std::ostream& operator<<(std::ostream& out, const ShortSize& s) {
    return out << s.size << " bytes";
}

class OpenStateTooShort : public OpenStateTest, public ::testing::WithParamInterface<ShortSize> {};

TEST_P(OpenStateTooShort, NamesTheSizeAndThePath) {
    const auto [size, shown] = GetParam();
    // A pattern file of the short size under test, from empty up to one byte short.
    const std::string path = makeState("short.st4", patternBytes(size));
    RecordingCalls io;
    try {
        OpenState(path, io.calls());
        FAIL() << "a " << size << "-byte file loaded";
    } catch (const StateError& error) {
        EXPECT_EQ(error.what(),
                  "\"" + path + "\" is " + shown + " bytes; a state file holds at least 40,579");
    }
    // No pread is recorded, so the size alone decides the refusal before any field is read.
    EXPECT_EQ(io.log.count("pread"), 0u);
    EXPECT_TRUE(io.allClosedOnce());
}

// 0x9E82 is 40,578 bytes, one short of the 40,579 the message asks for. It is the largest size
// that must still fail.
INSTANTIATE_TEST_SUITE_P(Sizes, OpenStateTooShort,
                         ::testing::Values(ShortSize{0, "0"}, ShortSize{1024, "1,024"},
                                           ShortSize{0x9E82, "40,578"}));

TEST_F(OpenStateTest, AMissingFileIsAnErrorAndIsNotCreated) {
    const std::string path = dir.file("missing.st0");
    try {
        OpenState(path);
        FAIL() << "a missing file loaded";
    } catch (const StateError& error) {
        EXPECT_EQ(error.what(), "Cannot open \"" + path + "\": " + std::strerror(ENOENT));
    }
    // Opening for reading must not create the file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A name's control characters are written out in the message, which stays one line.
TEST_F(OpenStateTest, AMessageWritesOutControlCharactersOfThePath) {
    // A newline and an escape sequence in the name. Written raw, they would break the message's
    // single line or act on a terminal.
    const std::string path = dir.file("a\nb\x1b[2J.st0");
    try {
        OpenState(path);
        FAIL() << "a missing file loaded";
    } catch (const StateError& error) {
        // The directory part holds no control characters, so joining the escaped name onto it
        // gives the escaped form of the whole path.
        EXPECT_EQ(error.what(), "Cannot open \"" + dir.file("a\\nb\\x1b[2J.st0") +
                                    "\": " + std::strerror(ENOENT));
    }
}

TEST_F(OpenStateTest, ADirectoryIsAnError) {
    const std::string path = dir.file("folder.st0");
    // A real directory where a state file is expected.
    std::filesystem::create_directory(path);
    RecordingCalls io;
    try {
        OpenState(path, io.calls());
        FAIL() << "a directory loaded";
    } catch (const StateError& error) {
        // The error names the wrong file type, not a failed open. The descriptor must still be
        // released, as the next check demands.
        EXPECT_EQ(error.what(), "\"" + path + "\" is not a regular file");
    }
    EXPECT_TRUE(io.allClosedOnce());
}

TEST_F(OpenStateTest, AReadFailureReachesTheCallerAndClosesTheFile) {
    const std::string path = makeState("unreadable.st0");
    RecordingCalls io;
    // Makes the recorded pread fail with EIO, so the error path after a successful open is
    // exercised.
    io.log.preadErrno = EIO;
    try {
        OpenState(path, io.calls());
        FAIL() << "a failed read loaded";
    } catch (const StateError& error) {
        EXPECT_EQ(error.what(), "Cannot read \"" + path + "\": " + std::strerror(EIO));
    }
    // Exactly one open, so the failed read is not retried through a second descriptor.
    EXPECT_EQ(io.log.opened.size(), 1u);
    EXPECT_TRUE(io.allClosedOnce());
}

TEST_F(OpenStateTest, AnOpenFailureReachesTheCaller) {
    const std::string path = makeState("locked.st0");
    RecordingCalls io;
    // The injected open failure means no descriptor ever exists, hence no close is expected.
    io.log.openErrno = EACCES;
    try {
        OpenState(path, io.calls());
        FAIL() << "a file that cannot be opened loaded";
    } catch (const StateError& error) {
        EXPECT_EQ(error.what(), "Cannot open \"" + path + "\": " + std::strerror(EACCES));
    }
    EXPECT_EQ(io.log.count("close"), 0u);
}

TEST_F(OpenStateTest, ASuccessfulLoadClosesTheFile) {
    const std::string path = makeState("closed.st0");
    RecordingCalls io;
    OpenState(path, io.calls());
    EXPECT_EQ(io.log.opened.size(), 1u);
    EXPECT_TRUE(io.allClosedOnce());
    // A load never writes, not even bytes it read back unchanged.
    EXPECT_EQ(io.log.count("pwrite"), 0u);
}

}  // namespace

// Paths are bytes, as the system takes them: blanks, UTF-8 letters and bytes that are not UTF-8.
TEST_F(OpenStateTest, AnyFileNameTheSystemAllowsLoadsAndSaves) {
    // A plain name with a blank, UTF-8 letters, and the bytes 0xE9 and 0xFF, which are not valid
    // UTF-8. Each name must reach the system byte for byte in both directions.
    for (const std::string name : {"my save.st0", "\xC3\xA9tat \xC3\xB1.st0", "caf\xE9 \xFF.st0"}) {
        Bytes bytes = patternBytes(kStateFileMinSize);
        // Code 2 on the A button must load as "Bombs".
        bytes[0x9D74] = 2;
        const std::string path = makeState(name, bytes);
        EXPECT_EQ(OpenState(path).texts[valueIndex(Control::cmbA)], "Bombs") << name;
        // Texts as loaded, no ticks, and caption "ON". The only byte the save should need to
        // change is therefore 0x9E08, which "ON" sets to 0x01.
        SaveInput input{OpenState(path).texts, {}, "ON"};
        SaveState(path, input);
        EXPECT_EQ(readFile(path)[0x9E08], 0x01) << name;
    }
}
