// SPDX-License-Identifier: MIT
#include "state/backup.hpp"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <random>

#include "state/open_file.hpp"
#include "state/state_error.hpp"

namespace morvane {
namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

[[noreturn]] void fail(const std::string& step, int error) {
    throw StateError(step + ": " + std::strerror(error));
}

// A name for the copy while it is written: hidden, and like no state file's name, so that
// neither the emulator nor a follow of the state file takes it for one.
std::string temporaryPathFor(const std::string& backup) {
    const std::size_t slash = backup.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : backup.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? backup : backup.substr(slash + 1);
    static std::mt19937 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(6, 'x');
    for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
    return folder + "." + name + "." + suffix;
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

}  // namespace

std::string backupPathOf(const std::string& path) { return path + "~"; }

bool isBackupPath(const std::string& path) { return !path.empty() && path.back() == '~'; }

void KeepBackup(const std::string& path, const PosixCalls& io) {
    OpenFile original(io, io.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0));
    if (original.fd() < 0) fail("cannot read it", errno);
    struct stat info {};
    if (io.fstat(original.fd(), &info) != 0) fail("cannot read it", errno);
    if (!S_ISREG(info.st_mode)) fail("cannot read it", EINVAL);

    const std::string backup = backupPathOf(path);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = temporaryPathFor(backup);
        fd = io.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) fail("cannot make a file in its folder", errno);
    OpenFile copy(io, fd);
    try {
        copyBytes(io, original.fd(), copy.fd(), info.st_size);
        if (io.fchmod(copy.fd(), info.st_mode & 07777) != 0)
            fail("cannot give the copy the file's permissions", errno);
        if (io.fsync(copy.fd()) != 0) fail("cannot write the copy", errno);
        if (copy.close() != 0) fail("cannot write the copy", errno);
        if (io.rename(temporary.c_str(), backup.c_str()) != 0)
            fail("cannot name the copy \"" + backup.substr(backup.rfind('/') + 1) + "\"", errno);
    } catch (const StateError&) {
        io.unlink(temporary.c_str());
        throw;
    }
}

}  // namespace morvane
