// SPDX-License-Identifier: MIT
#pragma once
// Turning a control's text into the byte a save writes, and a byte into the text a load shows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class CodeTable;

// The numeric value of a text: blanks, tabs and line feeds are ignored; the longest leading
// signed decimal number (digits with at most one full stop) gives the value; no number gives 0.
double numericValue(std::string_view text);

// The byte for a control's text: the code of a display text of `table` (when given), else the
// numeric value rounded half to even. Nothing when that does not fit 0..255.
std::optional<std::uint8_t> textToByte(std::string_view text, const CodeTable* table);

// The text a control shows for a byte: the display text of `table` (when given and the table
// has a row), else the decimal text.
std::string byteToText(std::uint8_t value, const CodeTable* table);

}  // namespace morvane
