#pragma once
// Helpers for the state library tests: a temporary folder, whole-file reads and writes, a
// non-zero fill pattern, and a PosixCalls seam that records every call and can make one fail.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "state/posix_calls.hpp"

namespace morvane::test {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string name =
            (std::filesystem::temp_directory_path() / "morvane-state-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = name;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

inline Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// No byte is zero and neighbours differ, so a stray write or a zeroed range shows.
inline Bytes patternBytes(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i % 251 + 1);
    return bytes;
}

// Offset -> new byte for every place where two equally long buffers differ.
inline std::map<std::uint32_t, std::uint8_t> changes(const Bytes& before, const Bytes& after) {
    std::map<std::uint32_t, std::uint8_t> changed;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i]) changed[static_cast<std::uint32_t>(i)] = after[i];
    return changed;
}

// The 26 option boxes in the order a save applies them, with the bytes a ticked box writes,
// written out independently of the field map.
struct OptionBytes {
    std::string_view name;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> bytes;  // ascending offsets
};

inline const std::vector<OptionBytes>& expectedOptionBytes() {
    static const std::vector<OptionBytes> rows{
        {"chkCello", {{0x9DD8, 0x02}}},
        {"chkHorn", {{0x9DD9, 0x02}}},
        {"chkBell", {{0x9DDA, 0x02}}},
        {"chkHarp", {{0x9DDB, 0x02}}},
        {"chkMarima", {{0x9DDC, 0x02}}},
        {"chkTriangle", {{0x9DDD, 0x02}}},
        {"chkOrgan", {{0x9DDE, 0x02}}},
        {"chkDrum", {{0x9DDF, 0x02}}},
        {"chkFlippers", {{0x9D7F, 0x01}}},
        {"chkSpecPotion", {{0x9D80, 0x01}}},
        {"chkHearts", {{0x9DCD, 0x70}, {0x9DCE, 0x14}, {0x9DCF, 0x00}}},
        {"chkRupees", {{0x9DD0, 0x09}, {0x9DD1, 0x99}}},
        {"chkArrows", {{0x9DB8, 0x30}}},
        {"chkBombs", {{0x9DC0, 0x30}}},
        {"chkMagPwdr", {{0x9DBF, 0x20}}},
        {"chkOcarina", {{0x9DBC, 0x07}}},
        {"chkMap", {{0x9E3F, 0x01}}},
        {"chkCompass", {{0x9E40, 0x01}}},
        {"chkBeak", {{0x9E41, 0x01}}},
        {"chkNightKey", {{0x9E42, 0x01}}},
        {"chkTail", {{0x9D84, 0x05}}},
        {"chkAngler", {{0x9D85, 0x05}}},
        {"chkFace", {{0x9D86, 0x05}}},
        {"chkBird", {{0x9D87, 0x05}}},
        {"chkLeaves", {{0x9D88, 0x05}}},
        {"chkShells", {{0x9D82, 0x20}}},
    };
    return rows;
}

// What the recording seam saw, and which call it is told to fail.
struct CallLog {
    std::vector<std::string> calls;  // "open", "fstat", "pread", "pwrite", "fsync", "close"
    std::vector<int> opened;         // descriptors handed out
    std::vector<int> closed;         // descriptors passed to close
    std::vector<std::size_t> pwriteSizes;

    int openErrno = 0;           // open fails with this, when not 0
    int preadErrno = 0;          // pread fails with this, when not 0
    int failPwriteNumber = 0;    // this pwrite (counted from 1) fails; 0: none
    ssize_t failedPwriteResult = -1;
    int pwriteErrno = ENOSPC;
    int fsyncErrno = 0;          // fsync fails with this, when not 0
    int closeErrno = 0;          // close closes, then reports this, when not 0

    std::size_t count(std::string_view call) const {
        std::size_t n = 0;
        for (const auto& c : calls) n += (c == call);
        return n;
    }
};

namespace detail {

inline CallLog*& currentLog() {
    static CallLog* log = nullptr;
    return log;
}

inline int recordOpen(const char* path, int flags, mode_t mode) {
    CallLog& log = *currentLog();
    log.calls.emplace_back("open");
    if (log.openErrno != 0) {
        errno = log.openErrno;
        return -1;
    }
    const int fd = ::open(path, flags, mode);
    if (fd >= 0) log.opened.push_back(fd);
    return fd;
}

inline int recordFstat(int fd, struct stat* info) {
    currentLog()->calls.emplace_back("fstat");
    return ::fstat(fd, info);
}

inline ssize_t recordPread(int fd, void* buffer, size_t count, off_t offset) {
    CallLog& log = *currentLog();
    log.calls.emplace_back("pread");
    if (log.preadErrno != 0) {
        errno = log.preadErrno;
        return -1;
    }
    return ::pread(fd, buffer, count, offset);
}

inline ssize_t recordPwrite(int fd, const void* buffer, size_t count, off_t offset) {
    CallLog& log = *currentLog();
    log.calls.emplace_back("pwrite");
    log.pwriteSizes.push_back(count);
    if (static_cast<int>(log.pwriteSizes.size()) == log.failPwriteNumber) {
        if (log.failedPwriteResult < 0) errno = log.pwriteErrno;
        return log.failedPwriteResult;
    }
    return ::pwrite(fd, buffer, count, offset);
}

inline int recordFsync(int fd) {
    CallLog& log = *currentLog();
    log.calls.emplace_back("fsync");
    if (log.fsyncErrno != 0) {
        errno = log.fsyncErrno;
        return -1;
    }
    return ::fsync(fd);
}

inline int recordClose(int fd) {
    CallLog& log = *currentLog();
    log.calls.emplace_back("close");
    log.closed.push_back(fd);
    const int result = ::close(fd);
    if (log.closeErrno != 0) {
        errno = log.closeErrno;
        return -1;
    }
    return result;
}

}  // namespace detail

// Installs a CallLog for its lifetime; calls() routes the library's file calls through it.
class RecordingCalls {
public:
    RecordingCalls() { detail::currentLog() = &log; }
    ~RecordingCalls() { detail::currentLog() = nullptr; }
    RecordingCalls(const RecordingCalls&) = delete;
    RecordingCalls& operator=(const RecordingCalls&) = delete;

    const PosixCalls& calls() const {
        static const PosixCalls recording{detail::recordOpen,   detail::recordFstat,
                                          detail::recordPread,  detail::recordPwrite,
                                          detail::recordFsync,  detail::recordClose};
        return recording;
    }

    // Every descriptor handed out was closed exactly once.
    bool allClosedOnce() const {
        std::vector<int> opened = log.opened, closed = log.closed;
        std::sort(opened.begin(), opened.end());
        std::sort(closed.begin(), closed.end());
        return opened == closed;
    }

    CallLog log;
};

}  // namespace morvane::test
