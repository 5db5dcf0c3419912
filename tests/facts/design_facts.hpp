// SPDX-License-Identifier: MIT
#pragma once
// The four windows as designed: every control's kind, caption or initial text, list entries,
// place, size, tab index and container, and the windows' own captions, sizes and menus.
// Places and sizes are in pixels, the design's twips divided by 15, each relative to the outer
// corner of its container (the client area when there is none). Written out from the design
// alone, independent of src/, so a wrong row in the program's layout tables shows up here.

#include <array>
#include <span>
#include <string_view>

#include "state_facts.hpp"

namespace facts {

enum class Kind {
    Frame,          // captioned group box
    Label,          // static text, left-aligned
    CenteredLabel,  // static text, centred
    CheckBox,
    ComboBox,  // editable text with a drop-down list
    TextBox,   // single line; the user may type one character
    Button,
    Picture,   // borderless picture box
    Panel,     // picture box with a sunken border, used as a container
    Line,      // drawn horizontal line: width is its length, height 0
    TextArea,  // several lines, read-only, vertical scroll bar only
};

struct Control {
    std::string_view name;
    Kind kind;
    const char* text;  // caption or initial text; nullptr where the design fixes none
    int left, top, width, height;
    int tabIndex;
    const char* container;  // objectName of the container; nullptr for the client area
    std::span<const std::string_view> list{};  // a combo box's entries, in stored order
};

struct Window {
    std::string_view name;
    std::string_view caption;
    int clientWidth, clientHeight;
    std::span<const Control> controls;
};

// The drop-down lists: L1 the held items in code order, L2 the tunics in their own order
// (not code order), L3 the trade items in code order.
inline constexpr std::span<const std::string_view> kListL1 = kHeldItems;
inline constexpr std::array<std::string_view, 3> kListL2{"Green Tunic", "Blue Tunic", "Red Tunic"};
inline constexpr std::span<const std::string_view> kListL3 = kTradeItems;

namespace design {

using enum Kind;

inline constexpr Control kMainControls[] = {
    {"Frame1", Frame, "On Hand Items", 0, 0, 185, 105, 0, nullptr},
    {"Label2", Label, "A Button Slot", 8, 24, 65, 17, 3, "Frame1"},
    {"cmbA", ComboBox, "Nothing", 80, 24, 97, 21, 1, "Frame1", kListL1},
    {"Label3", Label, "B Button Slot", 8, 64, 65, 17, 4, "Frame1"},
    {"cmbB", ComboBox, "Nothing", 80, 64, 97, 21, 2, "Frame1", kListL1},
    {"Frame5", Frame, "Tunics/Special Items", 192, 0, 209, 105, 28, nullptr},
    {"cmbTunic", ComboBox, "Green Tunic", 24, 24, 161, 21, 38, "Frame5", kListL2},
    {"Line2", Line, nullptr, 8, 56, 192, 0, -1, "Frame5"},
    {"chkFlippers", CheckBox, "Have Flippers", 8, 64, 193, 17, 37, "Frame5"},
    {"chkSpecPotion", CheckBox, "Have Crazy Tracey's Special Potion", 8, 80, 193, 17, 36, "Frame5"},
    {"Frame3", Frame, "Hearts/Rupees", 408, 0, 225, 105, 14, nullptr},
    {"picHeart(0)", Picture, nullptr, 200, 8, 17, 17, 48, "Frame3"},
    {"picHeart(1)", Picture, nullptr, 184, 8, 17, 17, 49, "Frame3"},
    {"picHeart(2)", Picture, nullptr, 168, 8, 17, 17, 50, "Frame3"},
    {"picHeart(3)", Picture, nullptr, 152, 8, 17, 17, 51, "Frame3"},
    {"picHeart(4)", Picture, nullptr, 136, 8, 17, 17, 52, "Frame3"},
    {"picHeart(5)", Picture, nullptr, 120, 8, 17, 17, 53, "Frame3"},
    {"picHeart(6)", Picture, nullptr, 104, 8, 17, 17, 54, "Frame3"},
    {"picHeart(7)", Picture, nullptr, 200, 24, 17, 17, 55, "Frame3"},
    {"picHeart(8)", Picture, nullptr, 184, 24, 17, 17, 56, "Frame3"},
    {"picHeart(9)", Picture, nullptr, 168, 24, 17, 17, 57, "Frame3"},
    {"picHeart(10)", Picture, nullptr, 152, 24, 17, 17, 58, "Frame3"},
    {"picHeart(11)", Picture, nullptr, 136, 24, 17, 17, 59, "Frame3"},
    {"picHeart(12)", Picture, nullptr, 120, 24, 17, 17, 60, "Frame3"},
    {"picHeart(13)", Picture, nullptr, 104, 24, 17, 17, 61, "Frame3"},
    {"chkHearts", CheckBox, "Max Hearts", 16, 48, 137, 17, 16, "Frame3"},
    {"chkRupees", CheckBox, "Max Rupees", 16, 64, 137, 17, 15, "Frame3"},
    {"Picture1", Picture, nullptr, 168, 80, 17, 17, 62, "Frame3"},
    {"Label4", Label, "- 0", 184, 80, 33, 17, 63, "Frame3"},
    {"Frame2", Frame, "Instruments", 0, 104, 201, 209, 5, nullptr},
    {"chkCello", CheckBox, "Have Full Moon Cello", 8, 16, 185, 17, 6, "Frame2"},
    {"chkHorn", CheckBox, "Have Conch Horn", 8, 40, 185, 17, 7, "Frame2"},
    {"chkBell", CheckBox, "Have Sea Lily Bell", 8, 64, 185, 17, 8, "Frame2"},
    {"chkHarp", CheckBox, "Have Surf Harp", 8, 88, 185, 17, 9, "Frame2"},
    {"chkMarima", CheckBox, "Have Wind Marima", 8, 112, 185, 17, 10, "Frame2"},
    {"chkTriangle", CheckBox, "Have Coral Triangle", 8, 136, 185, 17, 11, "Frame2"},
    {"chkOrgan", CheckBox, "Have Organ of Evening Calm", 8, 160, 185, 17, 12, "Frame2"},
    {"chkDrum", CheckBox, "Have Thunder Drum", 8, 184, 185, 17, 13, "Frame2"},
    {"Frame4", Frame, "Levels/Quantities", 208, 104, 129, 209, 17, nullptr},
    {"Label14", Label, "Sword Level", 16, 24, 65, 17, 18, "Frame4"},
    {"txtSword", TextBox, "", 96, 24, 17, 19, 19, "Frame4"},
    {"Label15", Label, "Shield Level", 16, 48, 65, 17, 20, "Frame4"},
    {"txtShield", TextBox, "", 96, 48, 17, 19, 21, "Frame4"},
    {"Label16", Label, "Bracelet Level", 16, 72, 73, 17, 22, "Frame4"},
    {"txtBracelet", TextBox, "", 96, 72, 17, 19, 23, "Frame4"},
    {"Line1", Line, nullptr, 8, 104, 112, 0, -1, "Frame4"},
    {"chkArrows", CheckBox, "Max Arrows", 8, 112, 113, 17, 24, "Frame4"},
    {"chkBombs", CheckBox, "Max Bombs", 8, 136, 113, 17, 25, "Frame4"},
    {"chkMagPwdr", CheckBox, "Max Magic Powder", 8, 160, 113, 17, 26, "Frame4"},
    {"chkOcarina", CheckBox, "Max Ocarina Songs", 8, 184, 113, 17, 27, "Frame4"},
    {"Frame6", Frame, "Dungeon Only Items", 344, 104, 137, 209, 29, nullptr},
    {"chkMap", CheckBox, "Have Map", 8, 16, 121, 17, 30, "Frame6"},
    {"chkCompass", CheckBox, "Have Compass", 8, 56, 121, 17, 31, "Frame6"},
    {"chkBeak", CheckBox, "Have Stone Beak", 8, 96, 121, 17, 32, "Frame6"},
    {"chkNightKey", CheckBox, "Have Nightmare Key", 8, 136, 121, 17, 33, "Frame6"},
    {"Label1", Label, "Small Keys", 24, 184, 57, 17, 34, "Frame6"},
    {"txtSmallKeys", TextBox, "", 80, 184, 17, 19, 35, "Frame6"},
    {"Frame7", Frame, "Misc.", 488, 104, 145, 209, 39, nullptr},
    {"chkTail", CheckBox, "Have Tail Key", 8, 24, 97, 17, 40, "Frame7"},
    {"chkAngler", CheckBox, "Have Angler Key", 8, 40, 105, 17, 42, "Frame7"},
    {"chkFace", CheckBox, "Have Face Key", 8, 56, 97, 17, 41, "Frame7"},
    {"chkBird", CheckBox, "Have Bird Key", 8, 72, 89, 13, 43, "Frame7"},
    {"chkLeaves", CheckBox, "Have Golden Leaves", 8, 104, 121, 17, 44, "Frame7"},
    {"chkShells", CheckBox, "Have Max Shells", 8, 120, 129, 17, 45, "Frame7"},
    {"Frame8", Frame, "See Ending Sequence", 8, 152, 129, 49, 46, "Frame7"},
    {"Command1", Button, "OFF", 32, 16, 65, 25, 47, "Frame8"},
};

inline constexpr Control kItemEditorControls[] = {
    {"Picture1", Panel, nullptr, 0, 0, 337, 225, 0, nullptr},
    {"Label1", CenteredLabel, "Item Editor", 0, 8, 329, 33, 21, "Picture1"},
    {"Label4", Label, "Position 1", 8, 56, 49, 17, 20, "Picture1"},
    {"Label5", Label, "Position 2", 8, 80, 49, 17, 19, "Picture1"},
    {"Label6", Label, "Position 3", 8, 104, 49, 17, 18, "Picture1"},
    {"Label7", Label, "Position 4", 8, 128, 49, 17, 17, "Picture1"},
    {"Label8", Label, "Position 5", 8, 152, 49, 17, 16, "Picture1"},
    {"Label9", Label, "Position 6", 176, 56, 49, 17, 15, "Picture1"},
    {"Label10", Label, "Position 7", 176, 80, 49, 17, 14, "Picture1"},
    {"Label11", Label, "Position 8", 176, 104, 49, 17, 13, "Picture1"},
    {"Label12", Label, "Position 9", 176, 128, 49, 17, 12, "Picture1"},
    {"Label13", Label, "Position 10", 176, 152, 57, 17, 11, "Picture1"},
    {"Combo1(0)", ComboBox, "Nothing", 64, 56, 97, 21, 10, "Picture1", kListL1},
    {"Combo1(1)", ComboBox, "Nothing", 64, 80, 97, 21, 9, "Picture1", kListL1},
    {"Combo1(2)", ComboBox, "Nothing", 64, 104, 97, 21, 8, "Picture1", kListL1},
    {"Combo1(3)", ComboBox, "Nothing", 64, 128, 97, 21, 7, "Picture1", kListL1},
    {"Combo1(4)", ComboBox, "Nothing", 64, 152, 97, 21, 6, "Picture1", kListL1},
    {"Combo1(5)", ComboBox, "Nothing", 232, 56, 97, 21, 5, "Picture1", kListL1},
    {"Combo1(6)", ComboBox, "Nothing", 232, 80, 97, 21, 4, "Picture1", kListL1},
    {"Combo1(7)", ComboBox, "Nothing", 232, 104, 97, 21, 3, "Picture1", kListL1},
    {"Combo1(8)", ComboBox, "Nothing", 232, 128, 97, 21, 2, "Picture1", kListL1},
    {"Combo1(9)", ComboBox, "Nothing", 232, 152, 97, 21, 1, "Picture1", kListL1},
    {"Label2", Label, "Trade Item", 96, 192, 57, 17, 22, "Picture1"},
    {"cmbTrade", ComboBox, "Nothing", 152, 192, 105, 21, 23, "Picture1", kListL3},
};

inline constexpr Control kAboutControls[] = {
    {"Picture1", Picture, nullptr, 8, 8, 33, 33, 0, nullptr},
    {"Label1", CenteredLabel, "Morvane", 48, 16, 217, 33, 1, nullptr},
    {"Frame1", Frame, "Created by", 72, 64, 169, 81, 2, nullptr},
    {"Label2", CenteredLabel, "Brenwick", 8, 24, 153, 17, 3, "Frame1"},
    {"Label3", CenteredLabel, nullptr, 8, 48, 153, 17, 4, "Frame1"},
    {"Command1", Button, "OK", 192, 160, 65, 25, 5, nullptr},
    {"Label4", CenteredLabel, "Only Edits REW Save States!!", 8, 160, 169, 17, 6, nullptr},
};

inline constexpr Control kWalkthroughControls[] = {
    {"Text1", TextArea, nullptr, 0, 0, 345, 185, 0, nullptr},
};

}  // namespace design

inline constexpr Window kMainWindow{"Form1", "Morvane", 633, 314, design::kMainControls};
inline constexpr Window kItemEditorWindow{"Form2", "Item Editor", 337, 225,
                                          design::kItemEditorControls};
inline constexpr Window kAboutWindow{"Form3", "About Morvane", 266, 193, design::kAboutControls};
inline constexpr Window kWalkthroughWindow{"Form4",
                                           "Golden Leaves to Slime Key Walkthrough Snipplet", 345,
                                           186, design::kWalkthroughControls};

// The main window's menus; "&" marks the access key. A separator's caption is "-".
struct MenuItem {
    std::string_view name;
    std::string_view caption;
    std::string_view menu;      // the menu it sits in; empty for the menu bar
    std::string_view shortcut;  // as QKeySequence writes it
};

inline constexpr std::array<MenuItem, 10> kMenus{{
    {"mnuFile", "&File", "", ""},
    {"mnuLoad", "&Open", "mnuFile", "Ctrl+O"},
    {"mnuSave", "&Save", "mnuFile", "Ctrl+S"},
    {"mnuRestore", "&Restore Backup\u2026", "mnuFile", ""},
    {"mnuSep", "-", "mnuFile", ""},
    {"mnuExit", "&Exit", "mnuFile", "Ctrl+Q"},
    {"mnuEditors", "&Editors", "", ""},
    {"mnuItem", "&Item Editor", "mnuEditors", ""},
    {"mnuSlots", "&Slots", "mnuEditors", "Ctrl+L"},
    {"mnuAbout", "&About", "", ""},
}};

// The open dialog.
inline constexpr std::string_view kOpenDialogTitle = "Open Tavrel Rew Save State";
inline constexpr std::string_view kOpenDialogFilter = "REW Save States (*.st*)";

}  // namespace facts
