// SPDX-License-Identifier: MIT
// A write into a state file is whole or not at all: the bytes that change go in one pwrite over
// the span they lie in, with the bytes between as the last look read them; a failure or a kill at
// any system call leaves the fields all old or all new, the old backup in place until the write
// goes ahead, and no hidden copy behind (but the one a kill may leave, which the next backup
// removes).

#include "state/state_write.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "state/backup.hpp"
#include "state/state_error.hpp"
#include "state_test_support.hpp"

using namespace morvane;
using namespace morvane::test;

namespace {

using facts::offsetOf;

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class StateWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        original = patternBytes(kStateFileMinSize + 100);
        writeFile(path, original);
        writeFile(path + "~", oldBackup);
    }
    // Sword Level, the ending switch and the tenth inventory position: the first, a middle and
    // the last changed bytes lie far apart in the span.
    std::vector<ByteWrite> writes() const {
        return {{offsetOf("SwordLevel"), 3}, {offsetOf("InventorySlot10"), 7}, {0x9E82, 9}};
    }
    Bytes asked() const {
        Bytes bytes = original;
        for (const ByteWrite& write : writes()) bytes[write.offset] = write.value;
        return bytes;
    }
    void saveWithBackup(const PosixCalls& io) const {
        StateWrite write(path, io);
        write.prepareBackup();
        write.commit(write.look(), writes());
    }

    TempDir dir;
    std::string path = dir.file("castle.st0");
    Bytes original;
    const Bytes oldBackup = patternBytes(50);
};

TEST_F(StateWriteTest, TheChangedBytesGoInOnePwriteOverTheirSpan) {
    RecordingCalls io;
    StateWrite write(path, io.calls());
    const FieldSpan looked = write.look();
    // The emulator writes a byte between two changed ones after the look: the write puts back
    // what the look read there, as the one call that keeps the promise must.
    Bytes emulators = readFile(path);
    emulators[offsetOf("ShieldLevel")] = 0xEE;
    writeFile(path, emulators);
    write.commit(looked, writes());

    ASSERT_EQ(io.log.pwriteSizes.size(), 1u);
    const std::uint32_t first = offsetOf("SwordLevel");
    EXPECT_EQ(io.log.pwriteOffsets[0], off_t(std::min(first, offsetOf("InventorySlot10"))));
    EXPECT_EQ(io.log.pwriteOffsets[0] + off_t(io.log.pwriteSizes[0]), 0x9E83);
    EXPECT_EQ(readFile(path), asked());
    EXPECT_EQ(io.log.count("fsync"), 1u);
    EXPECT_TRUE(io.allClosedOnce());
}

TEST_F(StateWriteTest, AFileThatCannotBeWrittenCostsNothing) {
    RecordingCalls io;
    io.log.writeOpenErrno = EACCES;
    EXPECT_THROW(saveWithBackup(io.calls()), StateError);
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(readFile(path + "~"), oldBackup);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"castle.st0", "castle.st0~"}));
}

// A copy made but never written: the old backup stays and nothing is left.
TEST_F(StateWriteTest, APreparedBackupThatIsNotWrittenLeavesTheOldOne) {
    {
        StateWrite write(path);
        write.prepareBackup();
    }
    EXPECT_EQ(readFile(path + "~"), oldBackup);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"castle.st0", "castle.st0~"}));
}

// Each call of a save with its backup fails in turn, with the unnamed copy and with the hidden
// name where the file system has no unnamed files.
TEST_F(StateWriteTest, AFailureAtAnyCallLeavesAllOrNothingAndNoCopy) {
    for (const int tmpfile : {0, EOPNOTSUPP}) {
        RecordingCalls counting;
        counting.log.tmpfileErrno = tmpfile;
        saveWithBackup(counting.calls());
        const std::size_t calls = counting.log.calls.size();
        for (std::size_t failing = 1; failing <= calls; ++failing) {
            writeFile(path, original);
            writeFile(path + "~", oldBackup);
            RecordingCalls io;
            io.log.tmpfileErrno = tmpfile;
            io.log.failCallNumber = failing;
            std::string why;
            try {
                saveWithBackup(io.calls());
            } catch (const StateError& error) {
                why = error.what();
            }
            const std::string row = "call " + std::to_string(failing) + " (" +
                                    io.log.calls.at(failing - 1) + "), O_TMPFILE error " +
                                    std::to_string(tmpfile) + ": " + why;
            const Bytes now = readFile(path);
            EXPECT_TRUE(now == original || now == asked()) << row;
            // The backup is replaced only as the write goes ahead, and always before it.
            const bool renamed =
                io.log.count("rename") == 1 && io.log.calls.at(failing - 1) != "rename";
            EXPECT_EQ(readFile(path + "~"), renamed ? original : oldBackup) << row;
            if (now == asked()) {
                EXPECT_TRUE(renamed) << row;
            }
            EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"castle.st0", "castle.st0~"}))
                << row;
            EXPECT_TRUE(io.allClosedOnce()) << row;
        }
    }
}

// A kill at each call: the fields are all old or all new, the backup is the old one or the file
// as it was before the write, and at most one hidden copy is left, which the next backup
// removes.
TEST_F(StateWriteTest, AKillAtAnyCallLeavesAllOrNothing) {
    for (const int tmpfile : {0, EOPNOTSUPP}) {
        for (std::size_t killAt = 1;; ++killAt) {
            writeFile(path, original);
            writeFile(path + "~", oldBackup);
            const bool killed =
                killedAt(killAt, tmpfile, [&](const PosixCalls& io) { saveWithBackup(io); });
            const std::string row = "kill at call " + std::to_string(killAt) +
                                    ", O_TMPFILE error " + std::to_string(tmpfile);
            const Bytes now = readFile(path);
            EXPECT_TRUE(fieldsOf(now) == fieldsOf(original) || fieldsOf(now) == fieldsOf(asked()))
                << row;
            const Bytes backup = readFile(path + "~");
            EXPECT_TRUE(backup == oldBackup || backup == original) << row;
            if (now == asked()) {
                EXPECT_EQ(backup, original) << row;
            }
            std::set<std::string> names = namesIn(dir.path());
            names.erase(std::filesystem::path(backupTemporaryPathOf(path)).filename().string());
            EXPECT_EQ(names, (std::set<std::string>{"castle.st0", "castle.st0~"})) << row;

            StateWrite next(path);  // the next backup takes away what the kill left
            next.prepareBackup();
            next.commit(next.look(), {});
            EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"castle.st0", "castle.st0~"}))
                << row;
            if (!killed) break;
        }
    }
}

// Where the copy has a hidden name for as long as it is written, a signal that ends the program
// takes the name away first.
TEST_F(StateWriteTest, AnEndingSignalDuringTheCopyLeavesNoHiddenName) {
    const pid_t child = ::fork();
    if (child == 0) {
        RecordingCalls io;
        io.log.tmpfileErrno = EOPNOTSUPP;
        io.log.afterPread = [](std::size_t) { ::raise(SIGTERM); };
        try {
            saveWithBackup(io.calls());
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(readFile(path + "~"), oldBackup);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"castle.st0", "castle.st0~"}));
}

TEST_F(StateWriteTest, AWriteOutsideTheFieldsIsRefused) {
    StateWrite write(path);
    EXPECT_THROW(write.commit(write.look(), {{kStateFileMinSize, 1}}), std::logic_error);
    EXPECT_EQ(readFile(path), original);
}

// Two writers of one file at once: the second keeps no backup while the first is keeping one,
// so that they never share the copy's hidden name; once the first is done, it can.
TEST_F(StateWriteTest, OneWriterAtATimeKeepsTheBackup) {
    for (const int tmpfile : {0, EOPNOTSUPP}) {
        writeFile(path + "~", oldBackup);
        RecordingCalls io;
        io.log.tmpfileErrno = tmpfile;
        StateWrite first(path, io.calls());
        first.prepareBackup();
        {
            StateWrite second(path, io.calls());
            try {
                second.prepareBackup();
                ADD_FAILURE() << "two backups at once, O_TMPFILE error " << tmpfile;
            } catch (const BackupError& error) {
                EXPECT_STREQ(error.what(), "another Morvane is keeping its backup right now");
            }
        }
        first.commit(first.look(), writes());
        EXPECT_EQ(readFile(path + "~"), original);
        StateWrite third(path);
        third.prepareBackup();  // the lock went with the first write
        third.commit(third.look(), {});
        EXPECT_EQ(readFile(path + "~"), asked());
        writeFile(path, original);
    }
}

// Another program renames a new file over the path while the write is under way: the write
// sees it, rather than go into the file no one reads again.
TEST_F(StateWriteTest, AFileRenamedOverThePathIsSeen) {
    StateWrite write(path);
    EXPECT_FALSE(write.replaced());
    writeFile(dir.file("new.st0"), original);
    std::filesystem::rename(dir.file("new.st0"), path);
    EXPECT_TRUE(write.replaced());
    std::filesystem::remove(path);
    EXPECT_TRUE(write.replaced());
}

}  // namespace
