// SPDX-License-Identifier: MIT
#include "state/state_write.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <stdexcept>

#include "state/state_error.hpp"
#include "state/state_file_checks.hpp"

namespace morvane {
namespace {

// Never O_CREAT: a missing file stays missing. Non-blocking, so that a named pipe cannot hang
// the open; it is refused after it.
int openForWriting(const std::string& path, const PosixCalls& io) {
    const int fd = io.open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK, 0);
    // errno is read straight after the failed open, before any other call can overwrite it.
    if (fd < 0) failWithErrno("Cannot open", path, errno);
    return fd;
}

}  // namespace

// file_ takes its descriptor before the body runs, so a file that cannot be opened for writing
// throws before any check.
StateWrite::StateWrite(const std::string& path, const PosixCalls& io)
    : path_(path), io_(io), file_(io, openForWriting(path, io)) {
    try {
        info_ = checkedStateFile(io_, file_.fd(), path_);
    } catch (const FieldsMissing& missing) {
        throw StateError(missing.what());  // for a write, too short is simply refused
    }
}

StateWrite::~StateWrite() = default;

FieldSpan StateWrite::look() const { return readFieldSpanAt(io_, file_.fd(), path_); }

// The path is stat'ed again and its device and inode are compared with the fstat taken at open. A
// stat that fails, as for a removed file, counts as replaced.
bool StateWrite::replaced() const {
    struct stat now {};
    return io_.stat(path_.c_str(), &now) != 0 || now.st_dev != info_.st_dev ||
           now.st_ino != info_.st_ino;
}

void StateWrite::prepareBackup() {
    // Any copy left from an earlier call is discarded first. On success the lock stays held, as
    // flock locks end when the descriptor is closed in commit or the destructor.
    backup_.reset();
    // An advisory lock that only Morvane asks for: the emulator's writes are not held up.
    if (io_.flock(file_.fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw BackupError("another Morvane is keeping its backup right now");
    try {
        backup_.emplace(path_, file_.fd(), info_, io_);
    } catch (const BackupError&) {
        io_.flock(file_.fd(), LOCK_UN);
        throw;
    }
}

// The backup is named before any byte is written, so a failure there leaves the file untouched. If
// only bytes 3 and 7 differ, then first is 3, last is 8, and one pwrite of 5 bytes also rewrites
// bytes 4 to 6 as read. When nothing differs, nothing is written or flushed, but the file is still
// closed. A short write that sets no errno is reported as EIO.
void StateWrite::commit(const FieldSpan& looked, const std::vector<ByteWrite>& writes) {
    FieldSpan wanted = looked;
    for (const ByteWrite& write : writes) {
        if (write.offset < kFirstFieldOffset || write.offset >= kStateFileMinSize)
            throw std::logic_error("a write outside the fields");
        wanted[write.offset - kFirstFieldOffset] = write.value;
    }
    if (backup_) {
        backup_->name();
        backup_.reset();
    }
    std::size_t first = 0;
    std::size_t last = wanted.size();
    while (first < wanted.size() && wanted[first] == looked[first]) ++first;
    while (last > first && wanted[last - 1] == looked[last - 1]) --last;
    if (first < last) {
        const std::size_t count = last - first;
        const ssize_t written =
            io_.pwrite(file_.fd(), wanted.data() + first, count, kFirstFieldOffset + first);
        if (written != static_cast<ssize_t>(count))
            failWithErrno("Cannot write", path_, written < 0 ? errno : EIO);
        if (io_.fsync(file_.fd()) != 0) failWithErrno("Cannot flush", path_, errno);
    }
    if (file_.close() != 0) failWithErrno("Cannot close", path_, errno);
}

}  // namespace morvane
