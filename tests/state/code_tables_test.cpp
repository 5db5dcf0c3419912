// SPDX-License-Identifier: MIT
// The three code tables, both ways, checked against the code tables of the test facts.

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "facts/state_facts.hpp"
#include "state/code_tables.hpp"

using namespace morvane;

namespace {

struct TableRows {
    const char* name;
    const CodeTable* table;
    std::span<const std::string_view> texts;  // texts[code]
};

const std::vector<TableRows>& allTables() {
    static const std::vector<TableRows> tables{
        {"HeldItemCodes", &HeldItemCodes, facts::kHeldItems},
        {"TradeItemCodes", &TradeItemCodes, facts::kTradeItems},
        // Code order, not the order of the tunic drop-down list (Green, Blue, Red).
        {"TunicCodes", &TunicCodes, facts::kTunics},
    };
    return tables;
}

TEST(CodeTables, EveryRowMatchesBothWays) {
    for (const TableRows& rows : allTables()) {
        SCOPED_TRACE(rows.name);
        ASSERT_EQ(rows.table->texts().size(), rows.texts.size());
        for (std::size_t code = 0; code < rows.texts.size(); ++code) {
            const auto byte = static_cast<std::uint8_t>(code);
            EXPECT_EQ(rows.table->textFor(byte), rows.texts[code]) << "code " << code;
            EXPECT_EQ(rows.table->codeFor(rows.texts[code]), byte) << rows.texts[code];
        }
    }
}

TEST(CodeTables, CodesPastTheLastRowHaveNoText) {
    for (const TableRows& rows : allTables()) {
        SCOPED_TRACE(rows.name);
        for (unsigned code = static_cast<unsigned>(rows.texts.size()); code <= 255; ++code)
            EXPECT_EQ(rows.table->textFor(static_cast<std::uint8_t>(code)), std::nullopt)
                << "code " << code;
    }
}

struct NoMatch {
    const CodeTable* table;
    std::string_view text;
};

// Names the case by its text, so test names and failures read well and stay the same.
void PrintTo(const NoMatch& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class CodeTablesNoMatch : public ::testing::TestWithParam<NoMatch> {};

TEST_P(CodeTablesNoMatch, TextIsNotADisplayText) {
    EXPECT_EQ(GetParam().table->codeFor(GetParam().text), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(CaseBlanksAndOtherTables, CodeTablesNoMatch,
                         ::testing::Values(
                             // Letter case and blanks count.
                             NoMatch{&HeldItemCodes, "sword"}, NoMatch{&HeldItemCodes, " Sword"},
                             NoMatch{&HeldItemCodes, "Sword "}, NoMatch{&HeldItemCodes, "SWORD"},
                             NoMatch{&HeldItemCodes, "Power  Bracelet"},
                             NoMatch{&TunicCodes, "red tunic"},
                             NoMatch{&TradeItemCodes, "Yoshi doll"},
                             // Whole text only: no prefixes, no partial names.
                             NoMatch{&HeldItemCodes, "Hook"}, NoMatch{&TradeItemCodes, "Hookshot"},
                             NoMatch{&HeldItemCodes, "Magic"}, NoMatch{&TunicCodes, "Blue"},
                             NoMatch{&TunicCodes, "Blue Tunic\n"},
                             // A name of another table.
                             NoMatch{&HeldItemCodes, "Mirror"}, NoMatch{&TunicCodes, "Nothing"},
                             NoMatch{&TradeItemCodes, "Sword"},
                             // Digits and empty text are never display texts.
                             NoMatch{&HeldItemCodes, ""}, NoMatch{&HeldItemCodes, "1"},
                             NoMatch{&TradeItemCodes, "14"}, NoMatch{&TunicCodes, "0"}));

}  // namespace
