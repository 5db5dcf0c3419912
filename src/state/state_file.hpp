// SPDX-License-Identifier: MIT
#pragma once
// Loading a state file into the editor's texts and saving the texts back, in place.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "state/field_map.hpp"
#include "state/posix_calls.hpp"
#include "state/saved_fields.hpp"
#include "state/state_error.hpp"

namespace morvane {

// The texts of the 18 value controls, indexed by valueIndex().
using ValueTexts = std::array<std::string, kValueControlCount>;
// Each option box's value (0 unticked, 1 ticked, 2 grayed), indexed by optionIndex().
using OptionTicks = std::array<int, kOptionCount>;

struct SaveInput {
    ValueTexts texts;
    OptionTicks ticks{};
    std::string endingCaption;  // Command1's caption: "ON" or "OFF"
};

// The byte the ending switch's caption writes: kEndingOn for "ON", kEndingOff for "OFF", and
// nothing for any other caption, which leaves the byte as it is.
std::optional<std::uint8_t> endingSwitchByte(const std::string& caption);

struct LoadedState {
    ValueTexts texts;
    SavedFieldBytes savedFields;  // as read, to tell later whether the file changed
};

// Reads the 18 value fields of the state file at `path` (a byte path, as the OS takes it)
// in one read of the field span, and gives the text each control shows with the saved fields
// as read. Throws StateError, and reads nothing, when the path names no readable regular file
// of at least kStateFileMinSize bytes.
LoadedState OpenState(const std::string& path, const PosixCalls& io = systemCalls());

// What the file at `path` holds now, read again in one read of the field span, as a load
// reads it; or why it no longer holds the fields.
struct StateOnDisk {
    enum class Presence { Present, Missing, TooShort };
    Presence presence = Presence::Present;
    long long size = 0;  // the file's size, when TooShort
    LoadedState state;   // when Present
};
// Throws StateError when the file cannot be read or is no regular file.
StateOnDisk ReadStateOnDisk(const std::string& path, const PosixCalls& io = systemCalls());

// Converts every text to the byte a save writes; throws StateError naming the first control
// whose text does not fit a byte.
std::array<std::uint8_t, kValueControlCount> ConvertValues(const ValueTexts& texts);

// All 48 field bytes of the state file at `path`, in fieldMap() order, in one read of the field
// span, with the refusals of OpenState.
using FieldBytes = std::array<std::uint8_t, kFieldCount>;
FieldBytes ReadFieldBytes(const std::string& path, const PosixCalls& io = systemCalls());

// One byte to write at a file offset within the field span.
struct ByteWrite {
    std::uint32_t offset;
    std::uint8_t value;
};

// The bytes from the first field to the last, as one read of the file gives them.
inline constexpr std::uint32_t kFieldSpanSize = kStateFileMinSize - kFirstFieldOffset;
using FieldSpan = std::array<std::uint8_t, kFieldSpanSize>;

// What a load makes of a span: the texts and the saved fields; and all 48 field bytes of it.
LoadedState loadedStateOf(const FieldSpan& span);
FieldBytes fieldBytesOf(const FieldSpan& span);

// The bytes a save of `input` writes, in order: the main window's values, the ticked options,
// the ending switch, then the item editor's values. Throws StateError naming the first control
// whose text does not fit a byte.
std::vector<ByteWrite> plannedWrites(const SaveInput& input);

// Writes each byte at its offset into the state file at `path`, as one StateWrite does: all of
// them in one call, then a flush. Only a file that is already a state is written: a path that is
// missing, no regular file or shorter than kStateFileMinSize is refused before any write, since
// a state made out of nothing is one the game cannot load. Throws StateError on any failure.
void WriteBytesInPlace(const std::string& path, const std::vector<ByteWrite>& writes,
                       const PosixCalls& io = systemCalls());

// Writes the value fields, the bytes of each ticked option and the ending switch into the
// state file at `path`, as WriteBytesInPlace does. Every text is converted before the file is
// opened: when one does not fit a byte, nothing is written. Throws StateError on any failure.
void SaveState(const std::string& path, const SaveInput& input,
               const PosixCalls& io = systemCalls());

}  // namespace morvane
