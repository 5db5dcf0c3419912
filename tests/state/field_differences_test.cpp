// SPDX-License-Identifier: MIT
// Two slots side by side: the fields where they differ, by label, with both texts.

#include <gtest/gtest.h>

#include <stdexcept>

#include "state/field_differences.hpp"

using namespace morvane;

namespace {

std::size_t fieldAt(std::uint32_t offset) {
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (fieldMap()[i].offset == offset) return i;
    throw std::logic_error("no field there");
}

FieldBytes blank() {
    FieldBytes bytes{};
    bytes[fieldAt(0x9E08)] = kEndingOff;
    return bytes;
}

struct Case {
    const char* what;
    std::uint32_t offset;
    std::uint8_t first;
    std::uint8_t second;
    const char* label;
    const char* firstText;
    const char* secondText;
};

// One case for each kind of field: a held item, a number, the tunic, the trade item, an
// inventory position, a code without a name, an option (by caption, its bytes in decimal) and
// the ending switch.
const Case kCases[] = {
    {"held item", 0x9D74, 6, 1, "A Button Slot", "Hookshot", "Sword"},
    {"number", 0x9DC1, 3, 7, "Sword Level", "3", "7"},
    {"tunic", 0x9E82, 1, 2, "Tunic", "Red Tunic", "Blue Tunic"},
    {"trade item", 0x9D81, 8, 14, "Trade Item", "Hibicus", "Mirror"},
    {"position", 0x9D7E, 13, 0, "Position 10", "Boomerang", "Nothing"},
    {"code without a name", 0x9D73, 14, 255, "B Button Slot", "14", "255"},
    {"option", 0x9DCE, 0x14, 0, "Max Hearts", "0, 20, 0", "0, 0, 0"},
    {"ending switch", 0x9E08, kEndingOn, kEndingOff, "See Ending Sequence", "ON", "OFF"},
    {"ending switch, another byte", 0x9E08, 59, kEndingOff, "See Ending Sequence", "59", "OFF"},
};

TEST(FieldDifferences, EachKindOfFieldIsNamedWithBothTexts) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FieldBytes first = blank(), second = blank();
        first[fieldAt(c.offset)] = c.first;
        second[fieldAt(c.offset)] = c.second;
        const auto differences = fieldDifferences(first, second);
        ASSERT_EQ(differences.size(), 1u);
        EXPECT_EQ(differences[0].label, c.label);
        EXPECT_EQ(differences[0].first, c.firstText);
        EXPECT_EQ(differences[0].second, c.secondText);
    }
}

TEST(FieldDifferences, SlotsThatAgreeHaveNone) {
    FieldBytes bytes{};
    for (std::size_t i = 0; i < kFieldCount; ++i) bytes[i] = static_cast<std::uint8_t>(i * 5);
    EXPECT_TRUE(fieldDifferences(bytes, bytes).empty());
}

TEST(FieldDifferences, ComeInTheWindowsOrder) {
    FieldBytes first = blank(), second = blank();
    for (const std::uint32_t offset : {0x9E08u, 0x9D81u, 0x9DCDu, 0x9D74u, 0x9DC1u})
        second[fieldAt(offset)] = 2;
    std::vector<std::string_view> labels;
    for (const FieldDifference& difference : fieldDifferences(first, second))
        labels.push_back(difference.label);
    // The main window's values, the item editor's, the options, then the switch.
    EXPECT_EQ(labels, (std::vector<std::string_view>{"A Button Slot", "Sword Level", "Trade Item",
                                                     "Max Hearts", "See Ending Sequence"}));
}

TEST(FieldDifferences, ValueTextsAreThoseALoadShows) {
    FieldBytes bytes = blank();
    bytes[fieldAt(0x9D74)] = 3;
    bytes[fieldAt(0x9E82)] = 2;
    bytes[fieldAt(0x9DB6)] = 12;
    bytes[fieldAt(0x9D81)] = 15;
    const ValueTexts texts = valueTextsOf(bytes);
    EXPECT_EQ(texts[valueIndex(Control::cmbA)], "Power Bracelet");
    EXPECT_EQ(texts[valueIndex(Control::cmbTunic)], "Blue Tunic");
    EXPECT_EQ(texts[valueIndex(Control::txtBracelet)], "12");
    EXPECT_EQ(texts[valueIndex(Control::cmbTrade)], "15");
    EXPECT_EQ(texts[valueIndex(Control::Combo1_4)], "Nothing");
}

}  // namespace
