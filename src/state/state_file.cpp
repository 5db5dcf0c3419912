// SPDX-License-Identifier: MIT
#include "state/state_file.hpp"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "state/message_text.hpp"
#include "state/open_file.hpp"
#include "state/state_file_checks.hpp"
#include "state/state_write.hpp"
#include "state/text_to_byte.hpp"

namespace morvane {
namespace {

// 40579 -> "40,579"
std::string withThousands(long long value) {
    // A comma goes before each digit whose count of remaining digits is a multiple of three. For
    // "40579" (five digits) that is before index 2, giving "40,579"; "1234" gives "1,234".
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// Both sizes are grouped by thousands, so the shortfall is easy to read in the message.
std::string tooShortText(const std::string& path, long long size) {
    return quotedPath(path) + " is " + withThousands(size) +
           " bytes; a state file holds at least " + withThousands(kStateFileMinSize);
}

}  // namespace

// Control characters are made visible but the path is not shortened, so the whole path shows.
std::string quotedPath(const std::string& path) { return "\"" + withVisibleControls(path) + "\""; }

// Throws every time. The error number is a parameter, so a caller can save errno before other
// calls overwrite it.
void failWithErrno(const std::string& what, const std::string& path, int error) {
    throw StateError(what + " " + quotedPath(path) + ": " + std::strerror(error));
}

// The checks run in order: fstat failure, then not a regular file, then too short. Only the last
// throws FieldsMissing, carrying TooShort and the size, which ReadStateOnDisk turns into a result
// instead of an error.
struct stat checkedStateFile(const PosixCalls& io, int fd, const std::string& path) {
    struct stat info {};
    if (io.fstat(fd, &info) != 0) failWithErrno("Cannot read", path, errno);
    if (!S_ISREG(info.st_mode)) throw StateError(quotedPath(path) + " is not a regular file");
    if (info.st_size < kStateFileMinSize)
        throw FieldsMissing(tooShortText(path, info.st_size), StateOnDisk::Presence::TooShort,
                            info.st_size);
    return info;
}

FieldSpan readFieldSpanAt(const PosixCalls& io, int fd, const std::string& path) {
    FieldSpan span{};
    // Reads kFieldSpanSize bytes from kFirstFieldOffset, which ends at kStateFileMinSize. A short
    // count is reported as TooShort, with the size taken as the offset the read reached.
    const ssize_t got = io.pread(fd, span.data(), span.size(), kFirstFieldOffset);
    if (got < 0) failWithErrno("Cannot read", path, errno);
    if (got != static_cast<ssize_t>(span.size()))
        throw FieldsMissing("Cannot read " + quotedPath(path) + ": the file ended early",
                            StateOnDisk::Presence::TooShort, kFirstFieldOffset + got);
    return span;
}

std::optional<std::uint8_t> endingSwitchByte(const std::string& caption) {
    // Exact case only, whereas a script's ON and OFF are matched in any case by scriptValueByte.
    if (caption == "ON") return kEndingOn;
    if (caption == "OFF") return kEndingOff;
    return std::nullopt;
}

// Throws at the first failing control in valueControls() order, so a partly filled array never
// reaches a caller.
std::array<std::uint8_t, kValueControlCount> ConvertValues(const ValueTexts& texts) {
    std::array<std::uint8_t, kValueControlCount> bytes{};
    for (const ValueControlInfo& control : valueControls()) {
        const std::string& text = texts[valueIndex(control.control)];
        const auto byte = textToByte(text, control.table);
        if (!byte)
            throw StateError(std::string(control.label) + ": \"" + shortenedForMessage(text) +
                             "\" is not a value from 0 to 255");
        bytes[valueIndex(control.control)] = *byte;
    }
    return bytes;
}

// All texts are converted first, so a bad text throws before any write is planned. The ending
// switch goes between the main window's values and the item editor's, the same place printOrder
// gives it.
std::vector<ByteWrite> plannedWrites(const SaveInput& input) {
    const auto bytes = ConvertValues(input.texts);
    std::vector<ByteWrite> writes;
    auto writeValue = [&](std::size_t index) {
        writes.push_back({fieldOf(valueControl(index)).offset, bytes[index]});
    };
    for (std::size_t index = 0; index < valueIndex(Control::Combo1_0); ++index) writeValue(index);
    for (std::size_t option = 0; option < kOptionCount; ++option) {
        if (input.ticks[option] != 1) continue;  // unticked and grayed boxes write nothing
        // A ticked option may cover several fields, each getting its own optionValue at its own
        // offset.
        for (const std::size_t index : fieldIndicesOf(optionControl(option)))
            writes.push_back({fieldMap()[index].offset, fieldMap()[index].optionValue});
    }
    const std::uint32_t ending = fieldOf(Control::Command1).offset;
    // Any caption other than ON or OFF adds no write, so the byte on disk stays as it was.
    if (const auto byte = endingSwitchByte(input.endingCaption)) writes.push_back({ending, *byte});
    for (std::size_t index = valueIndex(Control::Combo1_0); index < kValueControlCount; ++index)
        writeValue(index);
    return writes;
}

namespace {

// Reads the bytes from the first field to the last in one read.
FieldSpan readFieldSpan(const std::string& path, const PosixCalls& io) {
    // Non-blocking, so that a named pipe cannot hang the open; it is refused below.
    const int fd = io.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) {
        // errno is saved before the message strings are built, since building them could change
        // it.
        const int error = errno;
        // Only a missing file becomes FieldsMissing with Missing; every other open failure is a
        // plain StateError.
        if (error == ENOENT)
            throw FieldsMissing("Cannot open " + quotedPath(path) + ": " + std::strerror(error),
                                StateOnDisk::Presence::Missing);
        failWithErrno("Cannot open", path, error);
    }
    // From here the descriptor is closed even when a check or the read throws.
    OpenFile file(io, fd);
    checkedStateFile(io, fd, path);
    const FieldSpan span = readFieldSpanAt(io, fd, path);
    file.close();  // a read-only close has nothing left to report
    return span;
}

}  // namespace

// Each value control's byte is turned into its text through the control's table, and the saved
// fields are kept for later comparison with the file.
LoadedState loadedStateOf(const FieldSpan& span) {
    LoadedState loaded;
    for (const ValueControlInfo& control : valueControls()) {
        const std::uint8_t byte = span[fieldOf(control.control).offset - kFirstFieldOffset];
        loaded.texts[valueIndex(control.control)] = byteToText(byte, control.table);
    }
    loaded.savedFields = savedFieldsOf(span);
    return loaded;
}

// All kFieldCount bytes in fieldMap() order, the form that restoreWrites compares.
FieldBytes fieldBytesOf(const FieldSpan& span) {
    FieldBytes bytes{};
    for (std::size_t i = 0; i < kFieldCount; ++i)
        bytes[i] = span[fieldMap()[i].offset - kFirstFieldOffset];
    return bytes;
}

LoadedState OpenState(const std::string& path, const PosixCalls& io) {
    return loadedStateOf(readFieldSpan(path, io));
}
// Only FieldsMissing becomes a result, Missing or TooShort with its size. Other errors, such as a
// failed read or a path that is not a regular file, propagate.
StateOnDisk ReadStateOnDisk(const std::string& path, const PosixCalls& io) {
    try {
        return {StateOnDisk::Presence::Present, 0, OpenState(path, io)};
    } catch (const FieldsMissing& missing) {
        return {missing.presence, missing.size, {}};
    }
}

FieldBytes ReadFieldBytes(const std::string& path, const PosixCalls& io) {
    return fieldBytesOf(readFieldSpan(path, io));
}

void WriteBytesInPlace(const std::string& path, const std::vector<ByteWrite>& writes,
                       const PosixCalls& io) {
    // commit takes what look() returns, so look() always runs on the open file before any byte is
    // written.
    StateWrite write(path, io);
    write.commit(write.look(), writes);
}

void SaveState(const std::string& path, const SaveInput& input, const PosixCalls& io) {
    const std::vector<ByteWrite> writes = plannedWrites(input);  // before the file is opened
    WriteBytesInPlace(path, writes, io);
}

}  // namespace morvane
