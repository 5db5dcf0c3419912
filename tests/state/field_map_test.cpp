// SPDX-License-Identifier: MIT
// The field map against the field names, offsets, controls and option bytes of the test facts.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/code_tables.hpp"
#include "state/field_map.hpp"
#include "state_test_support.hpp"

using namespace morvane;

namespace {

// The facts name a table by tag, and the field map holds a pointer to it. Table::None maps to
// nullptr, so a control with no table must carry a null table pointer to pass the value-control
// test.
const CodeTable* tableOf(facts::Table table) {
    switch (table) {
    case facts::Table::Held: return &HeldItemCodes;
    case facts::Table::Trade: return &TradeItemCodes;
    case facts::Table::Tunic: return &TunicCodes;
    case facts::Table::None: break;
    }
    return nullptr;
}

// The name of the control a field belongs to, as the window shows it.
std::string_view controlName(Control control) {
    // Command1 is tested first because it is neither a value control nor an option. Indexes below
    // kValueControlCount are read as value controls, and every other control is read as an option
    // through optionIndex.
    if (control == Control::Command1) return "Command1";
    const std::size_t index = static_cast<std::size_t>(control);
    if (index < kValueControlCount) return valueControls()[index].name;
    return optionNames()[optionIndex(control)];
}

TEST(FieldMap, EveryFieldHasItsNameOffsetAndControl) {
    const auto fields = fieldMap();
    // The sizes must match before the loop indexes both lists. The rows are then compared by
    // position, so the field map must also keep the facts' order.
    ASSERT_EQ(fields.size(), facts::kFields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const facts::Field& fact = facts::kFields[i];
        SCOPED_TRACE(fact.name);
        EXPECT_EQ(fields[i].name, fact.name);
        EXPECT_EQ(fields[i].offset, fact.offset);
        EXPECT_EQ(controlName(fields[i].control), fact.control);
    }
    EXPECT_EQ(kFieldCount, facts::kFields.size());
    EXPECT_EQ(kStateFileMinSize, facts::kStateFileMinSize);
    EXPECT_EQ(kFirstFieldOffset, facts::kFirstFieldOffset);
    EXPECT_EQ(fields.back().offset, facts::kLastFieldOffset);
}

TEST(FieldMap, ValueControlsReadAndWriteTheirOwnField) {
    const auto infos = valueControls();
    ASSERT_EQ(facts::kValueControls.size(), kValueControlCount);
    for (std::size_t i = 0; i < kValueControlCount; ++i) {
        const facts::ValueControl& fact = facts::kValueControls[i];
        SCOPED_TRACE(fact.name);
        // valueIndex must undo the order of valueControls, so the control in row i maps back to i.
        EXPECT_EQ(valueIndex(infos[i].control), i);
        EXPECT_EQ(infos[i].name, fact.name);
        EXPECT_EQ(infos[i].label, fact.label);
        EXPECT_EQ(infos[i].table, tableOf(fact.table));
        const Field& field = fieldOf(infos[i].control);
        EXPECT_EQ(field.name, fact.field);
        EXPECT_EQ(field.offset, fact.offset);
        // Each value control's field is both loaded and always saved.
        EXPECT_TRUE(field.loaded);
        EXPECT_EQ(field.save, SaveRule::Always);
    }
    EXPECT_EQ(valueControls()[valueIndex(inventorySlot(4))].name, "Combo1(4)");
}

// The loaded fields are exactly the always-written ones other than the ending switch.
TEST(FieldMap, LoadedFieldsAreTheAlwaysFieldsButTheEndingSwitch) {
    std::set<std::uint32_t> expected;
    for (const facts::ValueControl& row : facts::kValueControls) expected.insert(row.offset);

    // Offsets go into sets, so order is ignored here and only membership is compared.
    std::set<std::uint32_t> loaded, always;
    for (const Field& field : fieldMap()) {
        if (field.loaded) loaded.insert(field.offset);
        if (field.save == SaveRule::Always) always.insert(field.offset);
    }
    EXPECT_EQ(loaded, expected);
    // The ending switch is always saved but never loaded, so it is dropped before the always-saved
    // set is compared with the loaded one.
    always.erase(facts::kEndingSwitchOffset);
    EXPECT_EQ(always, expected);
}

TEST(FieldMap, EndingSwitchByteAndValues) {
    const Field& ending = fieldOf(Control::Command1);
    EXPECT_EQ(ending.offset, facts::kEndingSwitchOffset);
    EXPECT_FALSE(ending.loaded);
    EXPECT_EQ(ending.save, SaveRule::Always);
    EXPECT_EQ(kEndingOn, facts::kEndingOn);
    EXPECT_EQ(kEndingOff, facts::kEndingOff);
}

TEST(FieldMap, EachOptionBoxWritesItsBytes) {
    ASSERT_EQ(facts::optionBytes().size(), kOptionCount);
    ASSERT_EQ(optionNames().size(), kOptionCount);
    std::size_t optionFields = 0;
    for (std::size_t i = 0; i < facts::optionBytes().size(); ++i) {
        const facts::OptionBytes& row = facts::optionBytes()[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(optionNames()[i], row.name);

        // Pairs are gathered in field-map order, so the comparison with row.bytes needs both the
        // same bytes and the same order.
        std::vector<std::pair<std::uint32_t, std::uint8_t>> found;
        for (const Field& field : fieldMap()) {
            // optionControl(i) picks the i-th option's control. Fields of every other control are
            // skipped, so each option only counts its own bytes.
            if (field.control != optionControl(i)) continue;
            EXPECT_EQ(field.save, SaveRule::Option);
            EXPECT_FALSE(field.loaded);
            found.emplace_back(field.offset, field.optionValue);
        }
        EXPECT_EQ(found, row.bytes);
        optionFields += found.size();
    }
    // With the value fields and the ending switch, every field is accounted for.
    EXPECT_EQ(optionFields + facts::kValueControls.size() + 1, facts::kFields.size());
}

}  // namespace
