// SPDX-License-Identifier: MIT
#pragma once
// Helpers for the state library tests: a temporary folder, whole-file reads and writes, a
// non-zero fill pattern; and the recording PosixCalls seam that the window tests share.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "facts/state_facts.hpp"
#include "support/recording_calls.hpp"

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

// The 48 field bytes of a whole file.
inline Bytes fieldsOf(const Bytes& file) {
    Bytes fields;
    for (const facts::Field& field : facts::kFields) fields.push_back(file.at(field.offset));
    return fields;
}

// Runs `write` in a child process whose byte file calls end it, as SIGKILL would, at call
// `killAt`, with O_TMPFILE failing with `tmpfileErrno` (0: not); true when it was ended there,
// false when it ran to its end first.
inline bool killedAt(std::size_t killAt, int tmpfileErrno,
                     const std::function<void(const PosixCalls&)>& write) {
    const pid_t child = ::fork();
    if (child == 0) {
        RecordingCalls io;
        io.log.killAtCallNumber = killAt;
        io.log.tmpfileErrno = tmpfileErrno;
        try {
            write(io.calls());
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) throw std::runtime_error("the child ended by a signal");
    if (WEXITSTATUS(status) == 1) throw std::runtime_error("the write failed unkilled");
    return WEXITSTATUS(status) == kKilledExit;
}

}  // namespace morvane::test
