// SPDX-License-Identifier: MIT
#include "state/code_tables.hpp"

#include <algorithm>
#include <array>

namespace morvane {
namespace {

// Each text's position is its byte code, so the 14 rows cover codes 0 to 13; for example,
// textFor(6) on this table gives "Hookshot".
constexpr std::array<std::string_view, 14> kHeldItems{
    "Nothing", "Sword", "Bombs",   "Power Bracelet", "Shield", "Bow",          "Hookshot",
    "Wand",    "Boots", "Ocarina", "Feather",        "Shovel", "Magic Powder", "Boomerang"};

// There are 15 rows, covering codes 0 to 14. codeFor matches only the spelling written here, so a
// name typed any other way finds no code.
constexpr std::array<std::string_view, 15> kTradeItems{
    "Nothing", "Yoshi Doll", "Ribbon", "Dog Food", "Banana",   "Stick", "Honeycomb", "Pineapple",
    "Hibicus", "Letter",     "Broom",  "Hook",     "Necklace", "Scale", "Mirror"};

// Code order; the tunic drop-down list shows them in another order.
constexpr std::array<std::string_view, 3> kTunics{"Green Tunic", "Red Tunic", "Blue Tunic"};

}  // namespace

// Each table keeps a span over one of the arrays above. Those arrays have static storage, so the
// tables stay usable for the whole run.
const CodeTable HeldItemCodes{kHeldItems};
const CodeTable TradeItemCodes{kTradeItems};
const CodeTable TunicCodes{kTunics};

std::optional<std::string_view> CodeTable::textFor(std::uint8_t code) const {
    // Any code at or past the row count has no text. For example, TunicCodes.textFor(3) gives
    // nothing, since the last tunic row is code 2.
    if (code < texts_.size()) return texts_[code];
    return std::nullopt;
}

std::optional<std::uint8_t> CodeTable::codeFor(std::string_view text) const {
    // The search is linear. Should two rows hold the same text, the lower code wins. The distance
    // from the start always fits a byte, since no table has more than 15 rows.
    const auto found = std::find(texts_.begin(), texts_.end(), text);
    if (found == texts_.end()) return std::nullopt;
    return static_cast<std::uint8_t>(found - texts_.begin());
}

}  // namespace morvane
