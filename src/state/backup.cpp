// SPDX-License-Identifier: MIT
#include "state/backup.hpp"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "state/hidden_name_guard.hpp"
#include "state/state_error.hpp"

namespace morvane {
namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

[[noreturn]] void fail(const std::string& step, int error) {
    throw BackupError(step + ": " + std::strerror(error));
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// FNV-1a: the same name always gives the same hidden name.
std::uint64_t hashOf(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Copies `size` bytes from `from` to `to`. Chunks of zeros are skipped, so a sparse file stays
// sparse; the last byte is always written, so the copy has the original's length.
void copyBytes(const PosixCalls& io, int from, int to, off_t size) {
    std::array<char, kCopyChunk> buffer{};
    for (off_t at = 0; at < size;) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(size - at, kCopyChunk));
        const ssize_t got = io.pread(from, buffer.data(), want, at);
        if (got < 0) fail("cannot read it", errno);
        if (got == 0) fail("cannot read it", EIO);  // it became shorter while copied
        const bool last = at + got == size;
        const bool zeros =
            std::all_of(buffer.begin(), buffer.begin() + got, [](char c) { return c == 0; });
        if (!zeros || last) {
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = io.pwrite(to, buffer.data() + done,
                                              static_cast<std::size_t>(got - done), at + done);
                if (put <= 0) fail("cannot write the copy", put < 0 ? errno : EIO);
                done += put;
            }
        }
        at += got;
    }
}

// Whether an O_TMPFILE open failed only because the file system (or the kernel) makes no
// unnamed files; a copy with a hidden name does instead.
bool noUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

std::string backupPathOf(const std::string& path) { return path + "~"; }

bool isBackupPath(const std::string& path) { return !path.empty() && path.back() == '~'; }

std::string backupTemporaryPathOf(const std::string& path) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(hashOf(nameOf(path))));
    return folderOf(path) + ".morvane-backup-" + hex;
}

BackupCopy::BackupCopy(const std::string& path, int source, const struct stat& info,
                       const PosixCalls& io)
    : io_(io), backup_(backupPathOf(path)), temporary_(backupTemporaryPathOf(path)) {
    io_.unlink(temporary_.c_str());  // left by a kill during an earlier backup, if there
    const std::string folder = folderOf(path).empty() ? "." : folderOf(path);
    fd_ = io_.open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ < 0 && noUnnamedFiles(errno)) {
        HiddenNameGuard::arm(temporary_);
        fd_ =
            io_.open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        linkedIn_ = fd_ >= 0;
        if (!linkedIn_) HiddenNameGuard::disarm();
    }
    if (fd_ < 0) fail("cannot make a file in its folder", errno);
    try {
        copyBytes(io_, source, fd_, info.st_size);
        // The owner's and group's where the system lets us (as root it does); else ours.
        if (io_.fchown(fd_, info.st_uid, info.st_gid) != 0)
            io_.fchown(fd_, static_cast<uid_t>(-1), info.st_gid);
        // A backup is data, never a program that runs as another user.
        if (io_.fchmod(fd_, info.st_mode & 0777) != 0)
            fail("cannot give the copy the file's permissions", errno);
        if (io_.fsync(fd_) != 0) fail("cannot write the copy", errno);
    } catch (const BackupError&) {
        discard();
        throw;
    }
}

BackupCopy::~BackupCopy() { discard(); }

void BackupCopy::discard() {
    if (fd_ >= 0) io_.close(fd_);
    fd_ = -1;
    if (linkedIn_) {
        io_.unlink(temporary_.c_str());
        HiddenNameGuard::disarm();
        linkedIn_ = false;
    }
}

void BackupCopy::name() {
    const std::string backupName = nameOf(backup_);
    try {
        if (!linkedIn_) {
            HiddenNameGuard::arm(temporary_);
            // Linking a descriptor in by itself takes a privilege; /proc's name of it does not.
            int linked = io_.linkat(fd_, "", AT_FDCWD, temporary_.c_str(), AT_EMPTY_PATH);
            if (linked != 0) {
                const std::string self = "/proc/self/fd/" + std::to_string(fd_);
                linked = io_.linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary_.c_str(),
                                    AT_SYMLINK_FOLLOW);
            }
            if (linked != 0) {
                const int error = errno;
                HiddenNameGuard::disarm();
                fail("cannot name the copy", error);
            }
            linkedIn_ = true;
        }
        if (io_.close(std::exchange(fd_, -1)) != 0) fail("cannot write the copy", errno);
        if (io_.rename(temporary_.c_str(), backup_.c_str()) != 0)
            fail("cannot name the copy \"" + backupName + "\"", errno);
    } catch (const BackupError&) {
        discard();
        throw;
    }
    linkedIn_ = false;
    HiddenNameGuard::disarm();
}

}  // namespace morvane
