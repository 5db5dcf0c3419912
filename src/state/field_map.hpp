// SPDX-License-Identifier: MIT
#pragma once
// The 48 bytes of a state file that the editor knows, and the controls tied to them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace morvane {

class CodeTable;

enum class Control : std::uint8_t {
    // The 18 value controls, in the order a load reads them and a save writes them.
    cmbA,
    cmbB,
    txtSword,
    txtShield,
    txtBracelet,
    cmbTunic,
    txtSmallKeys,
    Combo1_0,
    Combo1_1,
    Combo1_2,
    Combo1_3,
    Combo1_4,
    Combo1_5,
    Combo1_6,
    Combo1_7,
    Combo1_8,
    Combo1_9,
    cmbTrade,
    // The 26 option boxes, in the order a save applies them.
    chkCello,
    chkHorn,
    chkBell,
    chkHarp,
    chkMarima,
    chkTriangle,
    chkOrgan,
    chkDrum,
    chkFlippers,
    chkSpecPotion,
    chkHearts,
    chkRupees,
    chkArrows,
    chkBombs,
    chkMagPwdr,
    chkOcarina,
    chkMap,
    chkCompass,
    chkBeak,
    chkNightKey,
    chkTail,
    chkAngler,
    chkFace,
    chkBird,
    chkLeaves,
    chkShells,
    // The ending switch button.
    Command1,
};

inline constexpr std::size_t kValueControlCount = 18;
inline constexpr std::size_t kOptionCount = 26;
inline constexpr std::size_t kFieldCount = 48;
// A file of this many bytes holds every field; TunicColor is its last byte.
inline constexpr std::uint32_t kStateFileMinSize = 0x9E83;
inline constexpr std::uint32_t kFirstFieldOffset = 0x9D73;

// Position of a value control in ValueTexts, and of an option box in OptionTicks.
constexpr std::size_t valueIndex(Control c) { return static_cast<std::size_t>(c); }
constexpr std::size_t optionIndex(Control c) {
    return static_cast<std::size_t>(c) - kValueControlCount;
}
constexpr Control valueControl(std::size_t index) { return static_cast<Control>(index); }
constexpr Control optionControl(std::size_t index) {
    return static_cast<Control>(index + kValueControlCount);
}
constexpr Control inventorySlot(std::size_t index) {  // Combo1(index), position index + 1
    return static_cast<Control>(static_cast<std::size_t>(Control::Combo1_0) + index);
}

enum class SaveRule : std::uint8_t {
    Always,  // every save writes the field from its control
    Option,  // only a ticked option box writes it, with `optionValue`
};

struct Field {
    std::string_view name;
    std::uint32_t offset;
    Control control;
    bool loaded;  // a load reads it into its control
    SaveRule save;
    std::uint8_t optionValue;  // the byte a ticked option writes
};

struct ValueControlInfo {
    Control control;
    std::string_view name;   // the control's name, e.g. "cmbA", "Combo1(4)"
    std::string_view label;  // its on-screen label, e.g. "A Button Slot", "Position 5"
    const CodeTable* table;  // the code table behind a combo box; null for a number box
};

// All 48 fields in file order.
std::span<const Field, kFieldCount> fieldMap();
// The 18 value controls, indexed by valueIndex().
std::span<const ValueControlInfo, kValueControlCount> valueControls();
// Names of the 26 option boxes, indexed by optionIndex().
std::span<const std::string_view, kOptionCount> optionNames();

// The one field a value control shows, or the EndingSwitch field for Command1.
const Field& fieldOf(Control control);
// The places in fieldMap() of every field of `control`, in file order: one for a value control
// and Command1, one to three for an option box.
std::vector<std::size_t> fieldIndicesOf(Control control);

// The ending switch byte written for the button's caption: 0x01 for "ON", 0x0B for "OFF".
inline constexpr std::uint8_t kEndingOn = 0x01;
inline constexpr std::uint8_t kEndingOff = 0x0B;

}  // namespace morvane
