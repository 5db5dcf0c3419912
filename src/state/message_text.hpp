// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

// The most characters of a user's value that a message quotes; a message box grows as wide as
// its longest line, and the whole of a long value tells the user nothing more.
inline constexpr std::size_t kQuotedValueLength = 40;

// `text` (UTF-8) as a message quotes it: unchanged up to kQuotedValueLength characters,
// otherwise its first characters and "…", kQuotedValueLength characters in all. It cuts only
// between characters. Control characters are then made visible, as withVisibleControls does.
std::string shortenedForMessage(std::string_view text);

// `text` (bytes, UTF-8 where they are) with each control character written out as an escape
// ("\n", "\t", "\x1b", "\u009b"), so that a name read from the system can neither break a line
// of a message nor send a terminal an escape sequence. Every other byte is kept.
std::string withVisibleControls(std::string_view text);

}  // namespace morvane
