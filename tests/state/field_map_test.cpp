// The field map against the offsets, controls and option bytes written out here.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "state/code_tables.hpp"
#include "state/field_map.hpp"
#include "state_test_support.hpp"

using namespace morvane;
using namespace morvane::test;

namespace {

struct ValueRow {
    Control control;
    std::uint32_t offset;
    const CodeTable* table;
    std::string_view label;
};

// The 18 value controls in load/save order.
const std::vector<ValueRow> kValueRows{
    {Control::cmbA, 0x9D74, &HeldItemCodes, "A Button Slot"},
    {Control::cmbB, 0x9D73, &HeldItemCodes, "B Button Slot"},
    {Control::txtSword, 0x9DC1, nullptr, "Sword Level"},
    {Control::txtShield, 0x9DB7, nullptr, "Shield Level"},
    {Control::txtBracelet, 0x9DB6, nullptr, "Bracelet Level"},
    {Control::cmbTunic, 0x9E82, &TunicCodes, "Tunic"},
    {Control::txtSmallKeys, 0x9E43, nullptr, "Small Keys"},
    {Control::Combo1_0, 0x9D75, &HeldItemCodes, "Position 1"},
    {Control::Combo1_1, 0x9D76, &HeldItemCodes, "Position 2"},
    {Control::Combo1_2, 0x9D77, &HeldItemCodes, "Position 3"},
    {Control::Combo1_3, 0x9D78, &HeldItemCodes, "Position 4"},
    {Control::Combo1_4, 0x9D79, &HeldItemCodes, "Position 5"},
    {Control::Combo1_5, 0x9D7A, &HeldItemCodes, "Position 6"},
    {Control::Combo1_6, 0x9D7B, &HeldItemCodes, "Position 7"},
    {Control::Combo1_7, 0x9D7C, &HeldItemCodes, "Position 8"},
    {Control::Combo1_8, 0x9D7D, &HeldItemCodes, "Position 9"},
    {Control::Combo1_9, 0x9D7E, &HeldItemCodes, "Position 10"},
    {Control::cmbTrade, 0x9D81, &TradeItemCodes, "Trade Item"},
};

TEST(FieldMap, FortyEightSingleBytesInFileOrderWithinTheKnownRange) {
    const auto fields = fieldMap();
    ASSERT_EQ(fields.size(), 48u);
    EXPECT_EQ(fields.front().offset, 0x9D73u);
    EXPECT_EQ(fields.back().offset, 0x9E82u);
    EXPECT_EQ(kStateFileMinSize, 0x9E83u);
    EXPECT_EQ(kFirstFieldOffset, 0x9D73u);
    for (std::size_t i = 1; i < fields.size(); ++i)
        EXPECT_LT(fields[i - 1].offset, fields[i].offset)
            << fields[i - 1].name << " and " << fields[i].name << " are out of order or equal";
}

TEST(FieldMap, ValueControlsReadAndWriteTheirOwnField) {
    const auto infos = valueControls();
    ASSERT_EQ(kValueRows.size(), kValueControlCount);
    for (std::size_t i = 0; i < kValueRows.size(); ++i) {
        const ValueRow& row = kValueRows[i];
        SCOPED_TRACE(row.label);
        EXPECT_EQ(valueIndex(row.control), i);
        EXPECT_EQ(infos[i].control, row.control);
        EXPECT_EQ(infos[i].label, row.label);
        EXPECT_EQ(infos[i].table, row.table);
        const Field& field = fieldOf(row.control);
        EXPECT_EQ(field.offset, row.offset);
        EXPECT_TRUE(field.loaded);
        EXPECT_EQ(field.save, SaveRule::Always);
    }
    EXPECT_EQ(inventorySlot(4), Control::Combo1_4);
}

// The loaded fields are exactly the always-written ones other than the ending switch.
TEST(FieldMap, LoadedFieldsAreTheAlwaysFieldsButTheEndingSwitch) {
    std::set<std::uint32_t> expected;
    for (const ValueRow& row : kValueRows) expected.insert(row.offset);

    std::set<std::uint32_t> loaded, always;
    for (const Field& field : fieldMap()) {
        if (field.loaded) loaded.insert(field.offset);
        if (field.save == SaveRule::Always) always.insert(field.offset);
    }
    EXPECT_EQ(loaded, expected);
    always.erase(0x9E08);
    EXPECT_EQ(always, expected);
}

TEST(FieldMap, EndingSwitchByteAndValues) {
    const Field& ending = fieldOf(Control::Command1);
    EXPECT_EQ(ending.offset, 0x9E08u);
    EXPECT_FALSE(ending.loaded);
    EXPECT_EQ(ending.save, SaveRule::Always);
    EXPECT_EQ(kEndingOn, 0x01);
    EXPECT_EQ(kEndingOff, 0x0B);
}

TEST(FieldMap, EachOptionBoxWritesItsBytes) {
    ASSERT_EQ(expectedOptionBytes().size(), kOptionCount);
    ASSERT_EQ(optionNames().size(), kOptionCount);
    std::size_t optionFields = 0;
    for (std::size_t i = 0; i < expectedOptionBytes().size(); ++i) {
        const OptionBytes& row = expectedOptionBytes()[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(optionNames()[i], row.name);

        std::vector<std::pair<std::uint32_t, std::uint8_t>> found;
        for (const Field& field : fieldMap()) {
            if (field.control != optionControl(i)) continue;
            EXPECT_EQ(field.save, SaveRule::Option);
            EXPECT_FALSE(field.loaded);
            found.emplace_back(field.offset, field.optionValue);
        }
        EXPECT_EQ(found, row.bytes);
        optionFields += found.size();
    }
    // With the 18 value fields and the ending switch, every field is accounted for.
    EXPECT_EQ(optionFields + kValueControlCount + 1, kFieldCount);
}

}  // namespace
