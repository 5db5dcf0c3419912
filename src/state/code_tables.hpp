// SPDX-License-Identifier: MIT
#pragma once
// The three code tables that turn item and tunic bytes into names and back.
// Lookups are exact: whole text, letter case included, no trimming.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace morvane {

class CodeTable {
public:
    // texts[code] is the display text of that code; codes run from 0 without gaps.
    constexpr explicit CodeTable(std::span<const std::string_view> texts) : texts_(texts) {}

    // The display text of a code, or nothing when the table has no row for it.
    std::optional<std::string_view> textFor(std::uint8_t code) const;
    // The code whose display text equals `text` exactly, or nothing.
    std::optional<std::uint8_t> codeFor(std::string_view text) const;
    // All display texts in code order.
    std::span<const std::string_view> texts() const { return texts_; }

private:
    std::span<const std::string_view> texts_;
};

extern const CodeTable HeldItemCodes;   // codes 0..13
extern const CodeTable TradeItemCodes;  // codes 0..14
extern const CodeTable TunicCodes;      // codes 0..2 (Green, Red, Blue)

}  // namespace morvane
