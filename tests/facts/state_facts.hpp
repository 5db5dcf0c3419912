// SPDX-License-Identifier: MIT
#pragma once
// What a state file holds, written out once for every test and fuzzer to compare the program
// with: field names and offsets, the code tables, the value controls and the option bytes.
// Deliberately independent of src/: nothing here comes from the program's own tables, so a
// wrong row there shows up as a difference here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace facts {

// A file of this many bytes holds every field; the tunic colour is its last byte.
inline constexpr std::uint32_t kStateFileMinSize = 0x9E83;
inline constexpr std::uint32_t kFirstFieldOffset = 0x9D73;
inline constexpr std::uint32_t kLastFieldOffset = 0x9E82;

// The code tables, texts in code order.
inline constexpr std::array<std::string_view, 14> kHeldItems{
    "Nothing", "Sword", "Bombs",   "Power Bracelet", "Shield", "Bow",          "Hookshot",
    "Wand",    "Boots", "Ocarina", "Feather",        "Shovel", "Magic Powder", "Boomerang"};
inline constexpr std::array<std::string_view, 15> kTradeItems{
    "Nothing", "Yoshi Doll", "Ribbon", "Dog Food", "Banana",   "Stick", "Honeycomb", "Pineapple",
    "Hibicus", "Letter",     "Broom",  "Hook",     "Necklace", "Scale", "Mirror"};
inline constexpr std::array<std::string_view, 3> kTunics{"Green Tunic", "Red Tunic", "Blue Tunic"};

enum class Table { None, Held, Trade, Tunic };

inline std::span<const std::string_view> textsOf(Table table) {
    switch (table) {
    case Table::Held: return kHeldItems;
    case Table::Trade: return kTradeItems;
    case Table::Tunic: return kTunics;
    case Table::None: break;
    }
    return {};
}

// The ending switch: its byte, and what each caption of the button writes there.
inline constexpr std::uint32_t kEndingSwitchOffset = 0x9E08;
inline constexpr std::uint8_t kEndingOn = 0x01;   // caption "ON"
inline constexpr std::uint8_t kEndingOff = 0x0B;  // caption "OFF"

// The 18 value controls in the order a load reads them and a save writes them.
struct ValueControl {
    std::string_view name;   // objectName of the control
    std::string_view field;  // the field it reads and writes
    std::uint32_t offset;
    Table table;             // the code table behind a combo box; None for a number box
    std::string_view label;  // the label that names it on screen
};

inline constexpr std::array<ValueControl, 18> kValueControls{{
    {"cmbA", "AButtonItem", 0x9D74, Table::Held, "A Button Slot"},
    {"cmbB", "BButtonItem", 0x9D73, Table::Held, "B Button Slot"},
    {"txtSword", "SwordLevel", 0x9DC1, Table::None, "Sword Level"},
    {"txtShield", "ShieldLevel", 0x9DB7, Table::None, "Shield Level"},
    {"txtBracelet", "BraceletLevel", 0x9DB6, Table::None, "Bracelet Level"},
    {"cmbTunic", "TunicColor", 0x9E82, Table::Tunic, "Tunic"},
    {"txtSmallKeys", "DungeonSmallKeys", 0x9E43, Table::None, "Small Keys"},
    {"Combo1(0)", "InventorySlot1", 0x9D75, Table::Held, "Position 1"},
    {"Combo1(1)", "InventorySlot2", 0x9D76, Table::Held, "Position 2"},
    {"Combo1(2)", "InventorySlot3", 0x9D77, Table::Held, "Position 3"},
    {"Combo1(3)", "InventorySlot4", 0x9D78, Table::Held, "Position 4"},
    {"Combo1(4)", "InventorySlot5", 0x9D79, Table::Held, "Position 5"},
    {"Combo1(5)", "InventorySlot6", 0x9D7A, Table::Held, "Position 6"},
    {"Combo1(6)", "InventorySlot7", 0x9D7B, Table::Held, "Position 7"},
    {"Combo1(7)", "InventorySlot8", 0x9D7C, Table::Held, "Position 8"},
    {"Combo1(8)", "InventorySlot9", 0x9D7D, Table::Held, "Position 9"},
    {"Combo1(9)", "InventorySlot10", 0x9D7E, Table::Held, "Position 10"},
    {"cmbTrade", "TradeItem", 0x9D81, Table::Trade, "Trade Item"},
}};

// The 26 option boxes in the order a save applies them, with the bytes a ticked box writes.
struct OptionBytes {
    std::string_view name;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> bytes;  // ascending offsets
};

inline const std::vector<OptionBytes>& optionBytes() {
    static const std::vector<OptionBytes> rows{
        {"chkCello", {{0x9DD8, 0x02}}},
        {"chkHorn", {{0x9DD9, 0x02}}},
        {"chkBell", {{0x9DDA, 0x02}}},
        {"chkHarp", {{0x9DDB, 0x02}}},
        {"chkMarima", {{0x9DDC, 0x02}}},
        {"chkTriangle", {{0x9DDD, 0x02}}},
        {"chkOrgan", {{0x9DDE, 0x02}}},
        {"chkDrum", {{0x9DDF, 0x02}}},
        {"chkFlippers", {{0x9D7F, 0x01}}},
        {"chkSpecPotion", {{0x9D80, 0x01}}},
        {"chkHearts", {{0x9DCD, 0x70}, {0x9DCE, 0x14}, {0x9DCF, 0x00}}},
        {"chkRupees", {{0x9DD0, 0x09}, {0x9DD1, 0x99}}},
        {"chkArrows", {{0x9DB8, 0x30}}},
        {"chkBombs", {{0x9DC0, 0x30}}},
        {"chkMagPwdr", {{0x9DBF, 0x20}}},
        {"chkOcarina", {{0x9DBC, 0x07}}},
        {"chkMap", {{0x9E3F, 0x01}}},
        {"chkCompass", {{0x9E40, 0x01}}},
        {"chkBeak", {{0x9E41, 0x01}}},
        {"chkNightKey", {{0x9E42, 0x01}}},
        {"chkTail", {{0x9D84, 0x05}}},
        {"chkAngler", {{0x9D85, 0x05}}},
        {"chkFace", {{0x9D86, 0x05}}},
        {"chkBird", {{0x9D87, 0x05}}},
        {"chkLeaves", {{0x9D88, 0x05}}},
        {"chkShells", {{0x9D82, 0x20}}},
    };
    return rows;
}

// Every field in file order, with the control that shows or sets it.
struct Field {
    std::string_view name;
    std::uint32_t offset;
    std::string_view control;
};

inline constexpr std::array<Field, 48> kFields{{
    {"BButtonItem", 0x9D73, "cmbB"},
    {"AButtonItem", 0x9D74, "cmbA"},
    {"InventorySlot1", 0x9D75, "Combo1(0)"},
    {"InventorySlot2", 0x9D76, "Combo1(1)"},
    {"InventorySlot3", 0x9D77, "Combo1(2)"},
    {"InventorySlot4", 0x9D78, "Combo1(3)"},
    {"InventorySlot5", 0x9D79, "Combo1(4)"},
    {"InventorySlot6", 0x9D7A, "Combo1(5)"},
    {"InventorySlot7", 0x9D7B, "Combo1(6)"},
    {"InventorySlot8", 0x9D7C, "Combo1(7)"},
    {"InventorySlot9", 0x9D7D, "Combo1(8)"},
    {"InventorySlot10", 0x9D7E, "Combo1(9)"},
    {"Flippers", 0x9D7F, "chkFlippers"},
    {"SpecialPotion", 0x9D80, "chkSpecPotion"},
    {"TradeItem", 0x9D81, "cmbTrade"},
    {"SecretShells", 0x9D82, "chkShells"},
    {"TailKey", 0x9D84, "chkTail"},
    {"AnglerKey", 0x9D85, "chkAngler"},
    {"FaceKey", 0x9D86, "chkFace"},
    {"BirdKey", 0x9D87, "chkBird"},
    {"GoldenLeaves", 0x9D88, "chkLeaves"},
    {"BraceletLevel", 0x9DB6, "txtBracelet"},
    {"ShieldLevel", 0x9DB7, "txtShield"},
    {"ArrowCount", 0x9DB8, "chkArrows"},
    {"OcarinaSongs", 0x9DBC, "chkOcarina"},
    {"MagicPowderCount", 0x9DBF, "chkMagPwdr"},
    {"BombCount", 0x9DC0, "chkBombs"},
    {"SwordLevel", 0x9DC1, "txtSword"},
    {"HeartBytes[1]", 0x9DCD, "chkHearts"},
    {"HeartBytes[2]", 0x9DCE, "chkHearts"},
    {"HeartBytes[3]", 0x9DCF, "chkHearts"},
    {"RupeeBytes[1]", 0x9DD0, "chkRupees"},
    {"RupeeBytes[2]", 0x9DD1, "chkRupees"},
    {"InstrumentBytes[1]", 0x9DD8, "chkCello"},
    {"InstrumentBytes[2]", 0x9DD9, "chkHorn"},
    {"InstrumentBytes[3]", 0x9DDA, "chkBell"},
    {"InstrumentBytes[4]", 0x9DDB, "chkHarp"},
    {"InstrumentBytes[5]", 0x9DDC, "chkMarima"},
    {"InstrumentBytes[6]", 0x9DDD, "chkTriangle"},
    {"InstrumentBytes[7]", 0x9DDE, "chkOrgan"},
    {"InstrumentBytes[8]", 0x9DDF, "chkDrum"},
    {"EndingSwitch", 0x9E08, "Command1"},
    {"DungeonMap", 0x9E3F, "chkMap"},
    {"DungeonCompass", 0x9E40, "chkCompass"},
    {"DungeonStoneBeak", 0x9E41, "chkBeak"},
    {"DungeonNightmareKey", 0x9E42, "chkNightKey"},
    {"DungeonSmallKeys", 0x9E43, "txtSmallKeys"},
    {"TunicColor", 0x9E82, "cmbTunic"},
}};

// The offset of a field by its name; throws for a name that is not a field.
inline std::uint32_t offsetOf(std::string_view field) {
    for (const Field& row : kFields)
        if (row.name == field) return row.offset;
    throw std::invalid_argument("no field named " + std::string(field));
}

// The value control row of a control name; throws for a name that is not a value control.
inline const ValueControl& valueControl(std::string_view name) {
    for (const ValueControl& row : kValueControls)
        if (row.name == name) return row;
    throw std::invalid_argument("no value control named " + std::string(name));
}

// The code of a display text in a table, or nothing.
inline std::optional<std::uint8_t> codeOf(Table table, std::string_view text) {
    const auto texts = textsOf(table);
    for (std::size_t code = 0; code < texts.size(); ++code)
        if (texts[code] == text) return static_cast<std::uint8_t>(code);
    return std::nullopt;
}

}  // namespace facts
