// SPDX-License-Identifier: MIT
// Turning a control's text into a byte and a byte into the text a control shows.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "state/code_tables.hpp"
#include "state/text_to_byte.hpp"

using namespace morvane;

namespace {

// One row of the numeric table: a text and the byte expected from it with no code table.
struct Conversion {
    std::string text;
    std::optional<int> byte;  // nothing: does not fit a byte
};

// Lets gtest print a row in failure messages. A text over 24 characters is shown as its first 12
// plus "...", so a 400-nine row prints as twelve nines and "..."; tabs and line feeds are written
// as escapes so the output stays on one line.
std::ostream& operator<<(std::ostream& out, const Conversion& c) {
    // Long texts are cut so that test names stay readable.
    const std::string shown = c.text.size() > 24 ? c.text.substr(0, 12) + "..." : c.text;
    out << "text \"";
    for (char ch : shown) {
        if (ch == '\n') out << "\\n";
        else if (ch == '\t') out << "\\t";
        else out << ch;
    }
    // The full length is printed because the cut texts of the 400-character rows would otherwise
    // look alike.
    out << "\" (" << c.text.size() << " chars)";
    return out;
}

class NumberText : public ::testing::TestWithParam<Conversion> {};

// With a null table only the numeric reading applies: the leading decimal number is rounded to a
// whole value, and anything outside 0 to 255 gives no byte.
TEST_P(NumberText, ConvertsLikeAPlainDecimalNumber) {
    const Conversion& c = GetParam();
    const auto byte = textToByte(c.text, nullptr);
    if (c.byte) {
        ASSERT_TRUE(byte.has_value());
        EXPECT_EQ(*byte, *c.byte);
    } else {
        // value_or(0) only feeds the message, and int() prints a byte-sized value as a number
        // rather than as a character.
        EXPECT_EQ(byte, std::nullopt) << "got " << int(byte.value_or(0));
    }
}

// Worked cases: "\t1\n5" drops the tab and line feed and reads 15. "2.5" rounds to the even 2 and
// "3.5" to 4. "255.5" rounds to 256, which is out of range, while "255.4" stays 255. "-0.5" rounds
// to zero and fits, but "-0.6" rounds to -1 and does not. "- 3" reads -3, so blanks after the sign
// are skipped too. A 1 followed by 400 zeros is past any double and gives nothing, while 400
// leading zeros before 12 still give 12.
INSTANTIATE_TEST_SUITE_P(Conversions, NumberText,
                         ::testing::Values(
                             // The leading number counts, the rest is dropped.
                             Conversion{"12abc", 12}, Conversion{"7", 7}, Conversion{"1.2.3", 1},
                             Conversion{"5-", 5}, Conversion{"1,5", 1},
                             // Blanks, tabs and line feeds anywhere are ignored.
                             Conversion{"1 2", 12}, Conversion{" 4", 4}, Conversion{"4 ", 4},
                             Conversion{"\t1\n5", 15}, Conversion{"- 3", std::nullopt},
                             Conversion{"2 . 5", 2},
                             // A sign and leading zeros.
                             Conversion{"+7", 7}, Conversion{"007", 7}, Conversion{"-0", 0},
                             // Halves go to the even neighbour.
                             Conversion{"0.5", 0}, Conversion{"1.5", 2}, Conversion{"2.5", 2},
                             Conversion{"3.5", 4}, Conversion{"254.5", 254}, Conversion{"2.51", 3},
                             Conversion{".5", 0}, Conversion{"5.", 5}, Conversion{"-0.4", 0},
                             Conversion{"-0.5", 0},
                             // The edges of a byte.
                             Conversion{"0", 0}, Conversion{"255", 255}, Conversion{"255.4", 255},
                             Conversion{"255.5", std::nullopt}, Conversion{"256", std::nullopt},
                             Conversion{"-1", std::nullopt}, Conversion{"-0.6", std::nullopt},
                             // No leading number reads as 0.
                             Conversion{"", 0}, Conversion{"x", 0}, Conversion{"-", 0},
                             Conversion{".", 0}, Conversion{"+", 0}, Conversion{"--1", 0},
                             Conversion{"+-1", 0}, Conversion{"-.", 0}, Conversion{"sword", 0},
                             Conversion{"Sword", 0}, Conversion{"\t\n ", 0}, Conversion{"\r5", 0},
                             // Numbers far larger or smaller than a double holds.
                             Conversion{std::string(400, '9'), std::nullopt},
                             Conversion{"1" + std::string(400, '0'), std::nullopt},
                             Conversion{std::string(400, '0') + "12", 12},
                             Conversion{"0." + std::string(400, '0') + "1", 0},
                             Conversion{"-0." + std::string(400, '0') + "1", 0},
                             Conversion{"1." + std::string(400, '9'), 2}));

// numericValue is the reading before rounding and range checks, so its fraction and sign can be
// checked directly.
TEST(NumericValue, KeepsTheFractionAndSign) {
    EXPECT_DOUBLE_EQ(numericValue("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(numericValue("-0.4"), -0.4);
    EXPECT_DOUBLE_EQ(numericValue(" - 1 2 . 7 5x"), -12.75);
    // A comma is no decimal point: the number ends before it.
    EXPECT_DOUBLE_EQ(numericValue("1,5"), 1.0);
    EXPECT_DOUBLE_EQ(numericValue("abc"), 0.0);
}

// The table decides which display texts have codes; tableName only labels the row when it is
// printed.
struct TableConversion {
    const char* tableName;
    const CodeTable* table;
    std::string text;
    std::optional<int> byte;
};

// Texts here hold no tabs or line feeds, so they are printed as they are.
std::ostream& operator<<(std::ostream& out, const TableConversion& c) {
    return out << '"' << c.text << "\" with " << c.tableName;
}

class TableText : public ::testing::TestWithParam<TableConversion> {};

// A display text counts only on an exact match in the given table. "sword" and "Sword " fail on
// case and the trailing blank, and "Mirror" gives 0 under the held codes but 14 under the trade
// codes. A text that matches nothing falls back to the numeric reading, which gives 0 for a word
// and the number for digits.
TEST_P(TableText, DisplayTextGivesItsCodeOnlyInItsOwnTable) {
    const TableConversion& c = GetParam();
    const auto byte = textToByte(c.text, c.table);
    if (c.byte) {
        ASSERT_TRUE(byte.has_value());
        EXPECT_EQ(*byte, *c.byte);
    } else {
        EXPECT_EQ(byte, std::nullopt);
    }
}

// Numbers still work alongside names: "300" is out of range even with a table, and "2.5" under the
// tunic codes rounds to 2.
INSTANTIATE_TEST_SUITE_P(Tables, TableText,
                         ::testing::Values(TableConversion{"held", &HeldItemCodes, "Sword", 1},
                                           TableConversion{"held", &HeldItemCodes, "Boomerang", 13},
                                           TableConversion{"held", &HeldItemCodes, "Mirror", 0},
                                           TableConversion{"held", &HeldItemCodes, "Hook", 0},
                                           TableConversion{"held", &HeldItemCodes, "sword", 0},
                                           TableConversion{"held", &HeldItemCodes, "Sword ", 0},
                                           TableConversion{"held", &HeldItemCodes, "7", 7},
                                           TableConversion{"held", &HeldItemCodes, "14", 14},
                                           TableConversion{"held", &HeldItemCodes, "300",
                                                           std::nullopt},
                                           TableConversion{"trade", &TradeItemCodes, "Mirror", 14},
                                           TableConversion{"trade", &TradeItemCodes, "Hook", 11},
                                           TableConversion{"trade", &TradeItemCodes, "Hookshot", 0},
                                           TableConversion{"trade", &TradeItemCodes, "Nothing", 0},
                                           TableConversion{"trade", &TradeItemCodes, "200", 200},
                                           TableConversion{"tunic", &TunicCodes, "Red Tunic", 1},
                                           TableConversion{"tunic", &TunicCodes, "Blue Tunic", 2},
                                           TableConversion{"tunic", &TunicCodes, "Sword", 0},
                                           TableConversion{"tunic", &TunicCodes, "2.5", 2},
                                           TableConversion{"none", nullptr, "Sword", 0},
                                           TableConversion{"none", nullptr, "Blue Tunic", 0}));

// A byte with a display text in the table shows that text; any other byte shows its decimal text.
// 14 has a text under the trade codes but not under the held codes.
TEST(ByteToText, ShowsTheDisplayTextOrTheDecimalText) {
    EXPECT_EQ(byteToText(0, &HeldItemCodes), "Nothing");
    EXPECT_EQ(byteToText(13, &HeldItemCodes), "Boomerang");
    EXPECT_EQ(byteToText(14, &HeldItemCodes), "14");
    EXPECT_EQ(byteToText(255, &HeldItemCodes), "255");
    EXPECT_EQ(byteToText(14, &TradeItemCodes), "Mirror");
    EXPECT_EQ(byteToText(15, &TradeItemCodes), "15");
    EXPECT_EQ(byteToText(1, &TunicCodes), "Red Tunic");
    EXPECT_EQ(byteToText(3, &TunicCodes), "3");
    EXPECT_EQ(byteToText(0, nullptr), "0");
    EXPECT_EQ(byteToText(1, nullptr), "1");
    EXPECT_EQ(byteToText(100, nullptr), "100");
}

// Whatever a load shows, a save turns back into the same byte.
TEST(ByteToText, EveryByteComesBackThroughTextToByte) {
    // The null entry covers the plain decimal display.
    const CodeTable* tables[] = {nullptr, &HeldItemCodes, &TradeItemCodes, &TunicCodes};
    for (const CodeTable* table : tables) {
        // The counter is an int because a uint8_t counter could never exceed 255 and the loop
        // would not end.
        for (int value = 0; value <= 255; ++value) {
            const auto byte = static_cast<std::uint8_t>(value);
            const std::string text = byteToText(byte, table);
            // For each table and all 256 values, a shown text must read back as the same byte. A
            // display text must therefore win over the numeric reading: "Nothing" has to give 0
            // through the name lookup, since it contains no number.
            EXPECT_EQ(textToByte(text, table), byte) << "text \"" << text << '"';
        }
    }
}

}  // namespace
