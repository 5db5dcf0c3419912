// SPDX-License-Identifier: MIT
// The backup kept beside a state file before its first write.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "state/backup.hpp"
#include "state/field_map.hpp"
#include "state/state_error.hpp"
#include "state/state_write.hpp"
#include "state_test_support.hpp"

using namespace morvane;
using namespace morvane::test;

namespace {

// A write that changes no byte but keeps the file's backup.
void KeepBackup(const std::string& path, const PosixCalls& io = systemCalls()) {
    StateWrite write(path, io);
    write.prepareBackup();
    write.commit(write.look(), {});
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t permissionsOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        original = patternBytes(kStateFileMinSize + 100);
        writeFile(path, original);
    }
    // The failure text of a write that keeps a backup and changes nothing, or "" when it kept
    // one.
    std::string keepBackupFailure(const PosixCalls& io) {
        try {
            KeepBackup(path, io);
        } catch (const StateError& error) {
            return error.what();
        }
        return "";
    }

    TempDir dir;
    std::string path = dir.file("castle.st0");
    Bytes original;
};

TEST_F(BackupTest, TheBackupIsTheWholeFileBesideItWithItsPermissions) {
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    KeepBackup(path);
    EXPECT_EQ(readFile(path + "~"), original);
    EXPECT_EQ(permissionsOf(path + "~"), 0640u);
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"castle.st0", "castle.st0~"}));
}

TEST_F(BackupTest, ANewBackupReplacesTheOldOne) {
    writeFile(path + "~", patternBytes(10));
    KeepBackup(path);
    EXPECT_EQ(readFile(path + "~"), original);
}

TEST_F(BackupTest, ALinkNamedLikeTheBackupIsReplacedAndItsTargetUntouched) {
    const std::string target = dir.file("elsewhere.st0");
    const Bytes targetBytes = patternBytes(77);
    writeFile(target, targetBytes);
    std::filesystem::create_symlink(target, path + "~");
    KeepBackup(path);
    EXPECT_FALSE(std::filesystem::is_symlink(path + "~"));
    EXPECT_EQ(readFile(path + "~"), original);
    EXPECT_EQ(readFile(target), targetBytes);
}

TEST_F(BackupTest, ANameThatIsNotUtf8GetsItsOwnBytesAndATilde) {
    const std::string latin1 = dir.file("caf\xE9.st0");
    writeFile(latin1, original);
    KeepBackup(latin1);
    EXPECT_EQ(readFile(latin1 + "~"), original);
    EXPECT_FALSE(std::filesystem::exists(dir.file("caf\xEF\xBF\xBD.st0~")));
}

TEST_F(BackupTest, ASparseFileKeepsItsLengthAndBytes) {
    Bytes sparse(3 * 64 * 1024 + 5, 0);
    sparse[70000] = 9;
    sparse.back() = 0;
    writeFile(path, sparse);
    KeepBackup(path);
    EXPECT_EQ(readFile(path + "~"), sparse);
}

TEST_F(BackupTest, AFailureSaysWhyKeepsTheOldBackupAndLeavesNoCopyBehind) {
    const Bytes oldBackup = patternBytes(10);
    writeFile(path + "~", oldBackup);
    struct Case {
        const char* what;
        int CallLog::*failure;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {"a read-only folder", &CallLog::newFileErrno, EROFS, "cannot make a file in its folder"},
        {"a full disk", &CallLog::fsyncErrno, ENOSPC, "cannot write the copy"},
        {"no rename", &CallLog::renameErrno, EACCES, "cannot name the copy \"castle.st0~\""},
    };
    for (const Case& c : cases) {
        RecordingCalls io;
        io.log.*c.failure = c.error;
        EXPECT_EQ(keepBackupFailure(io.calls()),
                  std::string(c.reason) + ": " + std::strerror(c.error))
            << c.what;
        EXPECT_EQ(readFile(path + "~"), oldBackup) << c.what;
        EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"castle.st0", "castle.st0~"}))
            << c.what;
        EXPECT_TRUE(io.allClosedOnce()) << c.what;
    }
}

TEST_F(BackupTest, AMissingFileHasNoBackup) {
    std::filesystem::remove(path);
    RecordingCalls io;
    EXPECT_EQ(keepBackupFailure(io.calls()),
              "Cannot open \"" + path + "\": " + std::strerror(ENOENT));
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

// Where the file system makes no unnamed files, the copy is written under its hidden name, which
// no failure leaves behind.
TEST_F(BackupTest, WithoutUnnamedFilesTheCopyHasAHiddenNameThatNoFailureLeaves) {
    const Bytes oldBackup = patternBytes(10);
    for (const int failing : {0, ENOSPC}) {
        writeFile(path + "~", oldBackup);
        RecordingCalls io;
        io.log.tmpfileErrno = EOPNOTSUPP;
        io.log.fsyncErrno = failing;
        const std::string why = keepBackupFailure(io.calls());
        EXPECT_EQ(readFile(path + "~"), failing ? oldBackup : original) << why;
        EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"castle.st0", "castle.st0~"}));
        EXPECT_EQ(io.log.count("linkat"), 0u);
        EXPECT_TRUE(io.allClosedOnce());
    }
}

// A kill between linking the copy in and renaming it leaves its hidden name: the next backup of
// the same file removes it.
TEST_F(BackupTest, AHiddenCopyLeftByAKillIsRemovedByTheNextBackup) {
    const std::string left = backupTemporaryPathOf(path);
    writeFile(left, patternBytes(5));
    KeepBackup(path);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"castle.st0", "castle.st0~"}));
}

// The copy is a file, not a program: no setuid, setgid or sticky bit, and the original's owner
// where the system allows it, else the running user's.
TEST_F(BackupTest, TheCopyHasNoSetuidBitAndKeepsTheOwnerWherePossible) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
    ASSERT_EQ(::chown(path.c_str(), 1234, 2345), 0);
    ASSERT_EQ(::chmod(path.c_str(), 07755), 0);
    for (const int refused : {0, EPERM}) {
        std::filesystem::remove(path + "~");
        RecordingCalls io;
        io.log.fchownErrno = refused;
        KeepBackup(path, io.calls());
        struct stat info {};
        ASSERT_EQ(::lstat((path + "~").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0755u) << "fchown refused: " << refused;
        EXPECT_EQ(info.st_uid, refused ? ::geteuid() : 1234u);
        EXPECT_EQ(info.st_gid, refused ? ::getegid() : 2345u);
    }
}

// A backup's name is one byte longer than the file's; the copy's hidden name is short, so every
// file whose backup's name fits the folder gets one.
TEST_F(BackupTest, EveryNameWhoseBackupFitsGetsOne) {
    for (std::size_t length = 247; length <= 255; ++length) {
        const std::string name = std::string(length - 4, 'n') + ".st0";
        const std::string longPath = dir.file(name);
        writeFile(longPath, original);
        try {
            KeepBackup(longPath);
            EXPECT_LE(length, 254u) << length;
            EXPECT_EQ(readFile(longPath + "~"), original) << length;
        } catch (const BackupError& error) {
            EXPECT_EQ(length, 255u) << length << ": " << error.what();
        }
        std::filesystem::remove(longPath);
        std::error_code ignored;  // a backup name of 256 bytes cannot even be looked up
        std::filesystem::remove(longPath + "~", ignored);
        EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"castle.st0"})) << length;
    }
}

TEST(BackupPath, ATildeMarksABackup) {
    EXPECT_EQ(backupPathOf("/saves/castle.st0"), "/saves/castle.st0~");
    EXPECT_TRUE(isBackupPath("/saves/castle.st0~"));
    EXPECT_FALSE(isBackupPath("/saves/castle.st0"));
    EXPECT_FALSE(isBackupPath(""));
}

}  // namespace
