// SPDX-License-Identifier: MIT
// A script's edits on a fixture file: exactly the named bytes change and only those that differ
// are written, nothing is written when nothing changes or on a dry run, the backup comes first,
// and an emulator's write between the read and the writes stops the run with nothing written.

#include "state/edit_run.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "state/printed_values.hpp"
#include "state/state_error.hpp"
#include "state/state_file.hpp"
#include "state_test_support.hpp"

using namespace morvane;
using namespace morvane::test;

namespace {

using facts::offsetOf;

ScriptEdits checked(std::vector<std::string> sets, std::vector<std::string> ticks = {}) {
    const CheckedEdits result = checkEdits({"", {}, std::move(sets), std::move(ticks)});
    if (!result.problems.empty()) throw std::invalid_argument(result.problems[0].message);
    return result.edits;
}

// The writes into the state's fields; the backup's copy is written from the file's start.
std::size_t fieldWrites(const CallLog& log) {
    return std::size_t(std::count_if(log.pwriteOffsets.begin(), log.pwriteOffsets.end(),
                                     [](off_t at) { return at >= facts::kFirstFieldOffset; }));
}

void poke(const std::string& path, std::uint32_t offset, std::uint8_t value) {
    Bytes bytes = readFile(path);
    bytes.at(offset) = value;
    writeFile(path, bytes);
}

class EditRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        original = patternBytes(facts::kStateFileMinSize + 100);
        original[offsetOf("SwordLevel")] = 1;
        original[offsetOf("AButtonItem")] = 2;
        original[offsetOf("HeartBytes[3]")] = 0x00;  // Max Hearts' third byte is there already
        original[facts::kEndingSwitchOffset] = facts::kEndingOff;
        writeFile(path, original);
    }
    std::string failure(const ScriptEdits& edits, const PosixCalls& io) {
        try {
            RunEdits(path, edits, EditMode::Write, io);
        } catch (const StateError& error) {
            return error.what();
        }
        return "";
    }

    TempDir dir;
    std::string path = dir.file("castle.st0");
    Bytes original;
};

TEST_F(EditRunTest, ExactlyTheNamedBytesChangeEachWrittenOnce) {
    RecordingCalls recording;
    const auto lines = RunEdits(
        path,
        checked({"Sword Level=3", "A Button Slot=Bombs", "Position 2=hookshot"}, {"Max Hearts"}),
        EditMode::Write, recording.calls());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Sword Level: 1 → 3",
                         "Position 2: " + std::to_string(original[offsetOf("InventorySlot2")]) +
                             " → Hookshot",
                         "Max Hearts: ticked"}));
    const std::map<std::uint32_t, std::uint8_t> expected{{offsetOf("InventorySlot2"), 6},
                                                         {offsetOf("SwordLevel"), 3},
                                                         {offsetOf("HeartBytes[1]"), 0x70},
                                                         {offsetOf("HeartBytes[2]"), 0x14}};
    EXPECT_EQ(changes(original, readFile(path)), expected);
    EXPECT_EQ(readFile(path).size(), original.size());
    // One write, from the first byte that changes to the last.
    EXPECT_EQ(fieldWrites(recording.log), 1u);
    EXPECT_EQ(recording.log.pwriteSizes.back(),
              std::size_t(expected.rbegin()->first - expected.begin()->first + 1));
    EXPECT_EQ(recording.log.count("fsync"), 2u);  // the backup's, then the file's
    EXPECT_EQ(readFile(path + "~"), original);
    EXPECT_TRUE(recording.allClosedOnce());
}

TEST_F(EditRunTest, TheEndingSwitchAndUnnamedFieldsStayAsTheyWere) {
    original[facts::kEndingSwitchOffset] = 5;  // neither ON nor OFF
    writeFile(path, original);
    RunEdits(path, checked({"Tunic=Red Tunic"}), EditMode::Write);
    EXPECT_EQ(changes(original, readFile(path)),
              (std::map<std::uint32_t, std::uint8_t>{{offsetOf("TunicColor"), 1}}));
}

TEST_F(EditRunTest, NothingToChangeWritesNothingAndKeepsNoBackup) {
    RecordingCalls recording;
    const auto lines = RunEdits(path, checked({"Sword Level=1", "see ending sequence=off"}),
                                EditMode::Write, recording.calls());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(recording.log.count("pwrite"), 0u);
    EXPECT_EQ(recording.log.count("open"), 1u);  // the one read
    EXPECT_FALSE(std::filesystem::exists(path + "~"));
    EXPECT_EQ(readFile(path), original);
}

TEST_F(EditRunTest, ADryRunTellsTheChangesAndWritesNothing) {
    RecordingCalls recording;
    const auto lines = RunEdits(path, checked({"Sword Level=2"}, {"Have Map"}), EditMode::DryRun,
                                recording.calls());
    EXPECT_EQ(lines, (std::vector<std::string>{"Sword Level: 1 → 2", "Have Map: ticked"}));
    EXPECT_EQ(recording.log.calls, (std::vector<std::string>{"open", "fstat", "pread", "close"}));
    EXPECT_FALSE(std::filesystem::exists(path + "~"));
    EXPECT_EQ(readFile(path), original);
}

// The emulator saves its state right after the first read: a named field it changed stops the
// run before any write, and the file keeps the emulator's bytes.
TEST_F(EditRunTest, AnEmulatorWriteToANamedFieldStopsTheRun) {
    struct Case {
        const char* row;
        std::uint32_t offset;  // written by the emulator
        std::string message;   // empty: the run goes on
    };
    const Case cases[] = {
        {"a named value", offsetOf("SwordLevel"),
         "\"" + path + "\" changed on disk during this run (Sword Level); nothing was written"},
        {"a byte of a named option", offsetOf("HeartBytes[3]"),
         "\"" + path + "\" changed on disk during this run (Max Hearts); nothing was written"},
        {"a field nobody named", offsetOf("ShieldLevel"), ""},
    };
    for (const Case& row : cases) {
        writeFile(path, original);
        std::filesystem::remove(path + "~");
        RecordingCalls recording;
        recording.log.afterPread = [&](std::size_t number) {
            if (number == 1) poke(path, row.offset, 0xEE);
        };
        EXPECT_EQ(failure(checked({"Sword Level=3"}, {"Max Hearts"}), recording.calls()),
                  row.message)
            << row.row;
        Bytes emulators = original;
        emulators[row.offset] = 0xEE;
        if (row.message.empty()) {
            // The emulator's byte stays; ours go beside it.
            EXPECT_EQ(readFile(path)[row.offset], 0xEE) << row.row;
            EXPECT_EQ(readFile(path)[offsetOf("SwordLevel")], 3) << row.row;
        } else {
            EXPECT_EQ(fieldWrites(recording.log), 0u) << row.row;
            EXPECT_EQ(readFile(path), emulators) << row.row;
        }
    }
}

TEST_F(EditRunTest, AFailedBackupWritesNothing) {
    RecordingCalls recording;
    recording.log.newFileErrno = EACCES;
    const std::string why = failure(checked({"Sword Level=3"}), recording.calls());
    EXPECT_EQ(why, "Cannot keep a backup of \"" + path + "\": cannot make a file in its folder: " +
                       std::strerror(EACCES) + "; nothing was written");
    EXPECT_EQ(recording.log.count("pwrite"), 0u);
    EXPECT_EQ(readFile(path), original);
}

// A run that writes nothing leaves the old backup as it was: a file that cannot be written, a
// refusal because the emulator wrote while the backup was copied, a failed copy.
TEST_F(EditRunTest, ARunThatWritesNothingKeepsTheOldBackup) {
    const Bytes oldBackup = patternBytes(64);
    struct Case {
        const char* row;
        std::function<void(CallLog&)> arrange;
        std::string message;
    };
    const Case cases[] = {
        {"an unwritable file", [](CallLog& log) { log.writeOpenErrno = EACCES; },
         "Cannot open \"" + path + "\": " + std::strerror(EACCES)},
        {"the emulator writes during the copy",
         [&](CallLog& log) {
             log.afterPread = [&](std::size_t number) {
                 if (number == 2) poke(path, offsetOf("SwordLevel"), 0xEE);
             };
         },
         "\"" + path + "\" changed on disk during this run (Sword Level); nothing was written"},
        {"a new file renamed over it during the copy",
         [&](CallLog& log) {
             log.afterPread = [&](std::size_t number) {
                 if (number != 2) return;
                 writeFile(path + ".new", original);
                 std::filesystem::rename(path + ".new", path);
             };
         },
         "\"" + path + "\" was replaced on disk during this run; nothing was written"},
        {"a full disk", [](CallLog& log) { log.fsyncErrno = ENOSPC; },
         "Cannot keep a backup of \"" + path +
             "\": cannot write the copy: " + std::strerror(ENOSPC) + "; nothing was written"},
    };
    for (const Case& row : cases) {
        writeFile(path, original);
        writeFile(path + "~", oldBackup);
        RecordingCalls recording;
        row.arrange(recording.log);
        EXPECT_EQ(failure(checked({"Sword Level=3"}), recording.calls()), row.message) << row.row;
        EXPECT_EQ(readFile(path + "~"), oldBackup) << row.row;
        EXPECT_EQ(fieldWrites(recording.log), 0u) << row.row;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
            << row.row << ": only the file and its backup";
    }
}

// A kill at any call of a run of three fields leaves them all old or all new.
TEST_F(EditRunTest, AKillAtAnyCallLeavesAllOrNothing) {
    const ScriptEdits edits = checked({"Sword Level=3", "Shield Level=9"}, {"Max Hearts"});
    Bytes asked = original;
    asked[offsetOf("SwordLevel")] = 3;
    asked[offsetOf("ShieldLevel")] = 9;
    asked[offsetOf("HeartBytes[1]")] = 0x70;
    asked[offsetOf("HeartBytes[2]")] = 0x14;
    for (std::size_t killAt = 1;; ++killAt) {
        writeFile(path, original);
        const bool killed = killedAt(
            killAt, 0, [&](const PosixCalls& io) { RunEdits(path, edits, EditMode::Write, io); });
        const Bytes now = readFile(path);
        EXPECT_TRUE(now == original || now == asked) << "kill at call " << killAt;
        if (now == asked) {
            EXPECT_EQ(readFile(path + "~"), original) << "kill at call " << killAt;
        }
        if (!killed) break;
    }
}

TEST_F(EditRunTest, ABackupIsNotBackedUpAgain) {
    const std::string backup = path + "~";
    writeFile(backup, original);
    RunEdits(backup, checked({"Sword Level=3"}), EditMode::Write);
    EXPECT_EQ(readFile(backup)[offsetOf("SwordLevel")], 3);
    EXPECT_FALSE(std::filesystem::exists(backup + "~"));
}

TEST_F(EditRunTest, FilesThatHoldNoStateAreRefusedUntouched) {
    const std::string shortFile = dir.file("short.st0");
    writeFile(shortFile, Bytes(1024, 1));
    EXPECT_THROW(RunEdits(shortFile, checked({"Sword Level=3"}), EditMode::Write), StateError);
    EXPECT_EQ(readFile(shortFile), Bytes(1024, 1));
    EXPECT_THROW(RunEdits(dir.file("missing.st0"), checked({"Sword Level=3"}), EditMode::Write),
                 StateError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.st0")));
}

// The printed values of one file, set on another, make both print alike.
TEST_F(EditRunTest, PrintedValuesSetOnAnotherFilePrintAlike) {
    Bytes other = patternBytes(facts::kStateFileMinSize);
    for (Bytes* file : {&original, &other}) std::reverse(file->begin() + 0x9D73, file->end());
    original[offsetOf("BButtonItem")] = 20;    // no name: printed as its number
    original[facts::kEndingSwitchOffset] = 5;  // neither ON nor OFF
    writeFile(path, original);
    const std::string otherPath = dir.file("other.st0");
    writeFile(otherPath, other);

    std::vector<std::string> sets;
    for (const PrintedValue& value : printedValues(OpenState(path).savedFields))
        sets.push_back(std::string(value.label) + "=" + value.text);
    RunEdits(otherPath, checked(sets), EditMode::Write);
    EXPECT_EQ(asLines(printedValues(OpenState(otherPath).savedFields)),
              asLines(printedValues(OpenState(path).savedFields)));
}

}  // namespace
