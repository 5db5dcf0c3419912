// SPDX-License-Identifier: MIT
#include "state/field_map.hpp"

#include <stdexcept>

#include "state/code_tables.hpp"

namespace morvane {
namespace {

using enum Control;
// These short aliases keep each kFields row readable. A marks a field that every save writes from
// its control. O marks a field written, with the row's last byte, only while its option box is
// ticked.
constexpr auto A = SaveRule::Always;
constexpr auto O = SaveRule::Option;

// File order. No offset of the program stands anywhere else.
constexpr std::array<Field, kFieldCount> kFields{{
    {"BButtonItem", 0x9D73, cmbB, true, A, 0},
    {"AButtonItem", 0x9D74, cmbA, true, A, 0},
    {"InventorySlot1", 0x9D75, Combo1_0, true, A, 0},
    {"InventorySlot2", 0x9D76, Combo1_1, true, A, 0},
    {"InventorySlot3", 0x9D77, Combo1_2, true, A, 0},
    {"InventorySlot4", 0x9D78, Combo1_3, true, A, 0},
    {"InventorySlot5", 0x9D79, Combo1_4, true, A, 0},
    {"InventorySlot6", 0x9D7A, Combo1_5, true, A, 0},
    {"InventorySlot7", 0x9D7B, Combo1_6, true, A, 0},
    {"InventorySlot8", 0x9D7C, Combo1_7, true, A, 0},
    {"InventorySlot9", 0x9D7D, Combo1_8, true, A, 0},
    {"InventorySlot10", 0x9D7E, Combo1_9, true, A, 0},
    {"Flippers", 0x9D7F, chkFlippers, false, O, 0x01},
    {"SpecialPotion", 0x9D80, chkSpecPotion, false, O, 0x01},
    {"TradeItem", 0x9D81, cmbTrade, true, A, 0},
    {"SecretShells", 0x9D82, chkShells, false, O, 0x20},
    {"TailKey", 0x9D84, chkTail, false, O, 0x05},
    {"AnglerKey", 0x9D85, chkAngler, false, O, 0x05},
    {"FaceKey", 0x9D86, chkFace, false, O, 0x05},
    {"BirdKey", 0x9D87, chkBird, false, O, 0x05},
    {"GoldenLeaves", 0x9D88, chkLeaves, false, O, 0x05},
    {"BraceletLevel", 0x9DB6, txtBracelet, true, A, 0},
    {"ShieldLevel", 0x9DB7, txtShield, true, A, 0},
    {"ArrowCount", 0x9DB8, chkArrows, false, O, 0x30},
    {"OcarinaSongs", 0x9DBC, chkOcarina, false, O, 0x07},
    {"MagicPowderCount", 0x9DBF, chkMagPwdr, false, O, 0x20},
    {"BombCount", 0x9DC0, chkBombs, false, O, 0x30},
    {"SwordLevel", 0x9DC1, txtSword, true, A, 0},
    {"HeartBytes[1]", 0x9DCD, chkHearts, false, O, 0x70},
    {"HeartBytes[2]", 0x9DCE, chkHearts, false, O, 0x14},
    {"HeartBytes[3]", 0x9DCF, chkHearts, false, O, 0x00},
    {"RupeeBytes[1]", 0x9DD0, chkRupees, false, O, 0x09},
    {"RupeeBytes[2]", 0x9DD1, chkRupees, false, O, 0x99},
    {"InstrumentBytes[1]", 0x9DD8, chkCello, false, O, 0x02},
    {"InstrumentBytes[2]", 0x9DD9, chkHorn, false, O, 0x02},
    {"InstrumentBytes[3]", 0x9DDA, chkBell, false, O, 0x02},
    {"InstrumentBytes[4]", 0x9DDB, chkHarp, false, O, 0x02},
    {"InstrumentBytes[5]", 0x9DDC, chkMarima, false, O, 0x02},
    {"InstrumentBytes[6]", 0x9DDD, chkTriangle, false, O, 0x02},
    {"InstrumentBytes[7]", 0x9DDE, chkOrgan, false, O, 0x02},
    {"InstrumentBytes[8]", 0x9DDF, chkDrum, false, O, 0x02},
    {"EndingSwitch", 0x9E08, Command1, false, A, 0},
    {"DungeonMap", 0x9E3F, chkMap, false, O, 0x01},
    {"DungeonCompass", 0x9E40, chkCompass, false, O, 0x01},
    {"DungeonStoneBeak", 0x9E41, chkBeak, false, O, 0x01},
    {"DungeonNightmareKey", 0x9E42, chkNightKey, false, O, 0x01},
    {"DungeonSmallKeys", 0x9E43, txtSmallKeys, true, A, 0},
    {"TunicColor", 0x9E82, cmbTunic, true, A, 0},
}};

// Rows follow the Control enumeration, not file order, because valueControls() is indexed by
// valueIndex(). For example, cmbA comes before cmbB here, while the B button's byte comes first in
// the file. A null table marks a number box, whose byte is shown as decimal text.
const std::array<ValueControlInfo, kValueControlCount> kValueControls{{
    {cmbA, "cmbA", "A Button Slot", &HeldItemCodes},
    {cmbB, "cmbB", "B Button Slot", &HeldItemCodes},
    {txtSword, "txtSword", "Sword Level", nullptr},
    {txtShield, "txtShield", "Shield Level", nullptr},
    {txtBracelet, "txtBracelet", "Bracelet Level", nullptr},
    {cmbTunic, "cmbTunic", "Tunic", &TunicCodes},
    {txtSmallKeys, "txtSmallKeys", "Small Keys", nullptr},
    {Combo1_0, "Combo1(0)", "Position 1", &HeldItemCodes},
    {Combo1_1, "Combo1(1)", "Position 2", &HeldItemCodes},
    {Combo1_2, "Combo1(2)", "Position 3", &HeldItemCodes},
    {Combo1_3, "Combo1(3)", "Position 4", &HeldItemCodes},
    {Combo1_4, "Combo1(4)", "Position 5", &HeldItemCodes},
    {Combo1_5, "Combo1(5)", "Position 6", &HeldItemCodes},
    {Combo1_6, "Combo1(6)", "Position 7", &HeldItemCodes},
    {Combo1_7, "Combo1(7)", "Position 8", &HeldItemCodes},
    {Combo1_8, "Combo1(8)", "Position 9", &HeldItemCodes},
    {Combo1_9, "Combo1(9)", "Position 10", &HeldItemCodes},
    {cmbTrade, "cmbTrade", "Trade Item", &TradeItemCodes},
}};

// Indexed by optionIndex(), so these names must keep the enumeration's order from chkCello through
// chkShells. Adding or moving an option box means changing both lists together.
constexpr std::array<std::string_view, kOptionCount> kOptionNames{
    "chkCello",  "chkHorn",     "chkBell",     "chkHarp",       "chkMarima", "chkTriangle",
    "chkOrgan",  "chkDrum",     "chkFlippers", "chkSpecPotion", "chkHearts", "chkRupees",
    "chkArrows", "chkBombs",    "chkMagPwdr",  "chkOcarina",    "chkMap",    "chkCompass",
    "chkBeak",   "chkNightKey", "chkTail",     "chkAngler",     "chkFace",   "chkBird",
    "chkLeaves", "chkShells"};

}  // namespace

// Each accessor returns a fixed-extent span over a static table, so callers cannot take more rows
// than the count in its type.
std::span<const Field, kFieldCount> fieldMap() { return kFields; }
std::span<const ValueControlInfo, kValueControlCount> valueControls() { return kValueControls; }
std::span<const std::string_view, kOptionCount> optionNames() { return kOptionNames; }

// Scans the rows in file order for the first Always field of `control`. Each value control has
// exactly one such row, and Command1 maps to EndingSwitch at 0x9E08.
const Field& fieldOf(Control control) {
    for (const Field& field : kFields)
        if (field.control == control && field.save == SaveRule::Always) return field;
    // Every option box row is marked Option, so asking for an option box ends here with a
    // logic_error.
    throw std::logic_error("no single field for this control");
}

// Collects every row of `control`, whatever its save rule, in file order. A value control or
// Command1 yields one index, chkRupees two, and chkHearts three (HeartBytes[1] to [3]).
std::vector<std::size_t> fieldIndicesOf(Control control) {
    std::vector<std::size_t> indices;
    for (std::size_t index = 0; index < kFieldCount; ++index)
        if (kFields[index].control == control) indices.push_back(index);
    return indices;
}

}  // namespace morvane
