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
// between characters.
std::string shortenedForMessage(std::string_view text);

}  // namespace morvane
