#include "windows/main/main_layout.hpp"

#include <array>

namespace morvane::ui {
namespace {

using enum Kind;

constexpr std::array<const char*, kHeartCount> kHeartNames{
    "picHeart(0)", "picHeart(1)", "picHeart(2)",  "picHeart(3)",  "picHeart(4)",
    "picHeart(5)", "picHeart(6)", "picHeart(7)",  "picHeart(8)",  "picHeart(9)",
    "picHeart(10)", "picHeart(11)", "picHeart(12)", "picHeart(13)"};

// The hearts fill two rows of seven from the right: index 0 is the rightmost of the upper row.
constexpr ControlPlan heart(int i) {
    return {kHeartNames[static_cast<std::size_t>(i)], Picture, nullptr, 3000 - 240 * (i % 7),
            i < 7 ? 120 : 360, 255, 255, 48 + i, "Frame3"};
}

constexpr ControlPlan kFixedControls[] = {
    {"Frame1", Frame, "On Hand Items", 0, 0, 2775, 1575, -1, nullptr},
    {"Label2", Label, "A Button Slot", 120, 360, 975, 255, -1, "Frame1"},
    {"cmbA", ComboBox, "Nothing", 1200, 360, 1455, 315, 1, "Frame1"},
    {"Label3", Label, "B Button Slot", 120, 960, 975, 255, -1, "Frame1"},
    {"cmbB", ComboBox, "Nothing", 1200, 960, 1455, 315, 2, "Frame1"},

    {"Frame5", Frame, "Tunics/Special Items", 2880, 0, 3135, 1575, -1, nullptr},
    {"cmbTunic", ComboBox, "Green Tunic", 360, 360, 2415, 315, 38, "Frame5"},
    {"Line2", HorizontalLine, nullptr, 120, 840, 2880, 0, -1, "Frame5"},
    {"chkFlippers", RightCheckBox, "Have Flippers", 120, 960, 2895, 255, 37, "Frame5"},
    {"chkSpecPotion", RightCheckBox, "Have Crazy Tracey's Special Potion", 120, 1200, 2895, 255,
     36, "Frame5"},

    {"Frame3", Frame, "Hearts/Rupees", 6120, 0, 3375, 1575, -1, nullptr},
    {"chkHearts", RightCheckBox, "Max Hearts", 240, 720, 2055, 255, 16, "Frame3"},
    {"chkRupees", RightCheckBox, "Max Rupees", 240, 960, 2055, 255, 15, "Frame3"},
    {"Picture1", Picture, nullptr, 2520, 1200, 255, 255, 62, "Frame3"},
    {"Label4", Label, "- 0", 2760, 1200, 495, 255, -1, "Frame3"},

    {"Frame2", Frame, "Instruments", 0, 1560, 3015, 3135, -1, nullptr},
    {"chkCello", RightCheckBox, "Have Full Moon Cello", 120, 240, 2775, 255, 6, "Frame2"},
    {"chkHorn", RightCheckBox, "Have Conch Horn", 120, 600, 2775, 255, 7, "Frame2"},
    {"chkBell", RightCheckBox, "Have Sea Lily Bell", 120, 960, 2775, 255, 8, "Frame2"},
    {"chkHarp", RightCheckBox, "Have Surf Harp", 120, 1320, 2775, 255, 9, "Frame2"},
    {"chkMarima", RightCheckBox, "Have Wind Marima", 120, 1680, 2775, 255, 10, "Frame2"},
    {"chkTriangle", RightCheckBox, "Have Coral Triangle", 120, 2040, 2775, 255, 11, "Frame2"},
    {"chkOrgan", RightCheckBox, "Have Organ of Evening Calm", 120, 2400, 2775, 255, 12, "Frame2"},
    {"chkDrum", RightCheckBox, "Have Thunder Drum", 120, 2760, 2775, 255, 13, "Frame2"},

    {"Frame4", Frame, "Levels/Quantities", 3120, 1560, 1935, 3135, -1, nullptr},
    {"Label14", Label, "Sword Level", 240, 360, 975, 255, -1, "Frame4"},
    {"txtSword", OneCharText, nullptr, 1440, 360, 255, 285, 19, "Frame4"},
    {"Label15", Label, "Shield Level", 240, 720, 975, 255, -1, "Frame4"},
    {"txtShield", OneCharText, nullptr, 1440, 720, 255, 285, 21, "Frame4"},
    {"Label16", Label, "Bracelet Level", 240, 1080, 1095, 255, -1, "Frame4"},
    {"txtBracelet", OneCharText, nullptr, 1440, 1080, 255, 285, 23, "Frame4"},
    {"Line1", HorizontalLine, nullptr, 120, 1560, 1680, 0, -1, "Frame4"},
    {"chkArrows", RightCheckBox, "Max Arrows", 120, 1680, 1695, 255, 24, "Frame4"},
    {"chkBombs", RightCheckBox, "Max Bombs", 120, 2040, 1695, 255, 25, "Frame4"},
    {"chkMagPwdr", RightCheckBox, "Max Magic Powder", 120, 2400, 1695, 255, 26, "Frame4"},
    {"chkOcarina", RightCheckBox, "Max Ocarina Songs", 120, 2760, 1695, 255, 27, "Frame4"},

    {"Frame6", Frame, "Dungeon Only Items", 5160, 1560, 2055, 3135, -1, nullptr},
    {"chkMap", RightCheckBox, "Have Map", 120, 240, 1815, 255, 30, "Frame6"},
    {"chkCompass", RightCheckBox, "Have Compass", 120, 840, 1815, 255, 31, "Frame6"},
    {"chkBeak", RightCheckBox, "Have Stone Beak", 120, 1440, 1815, 255, 32, "Frame6"},
    {"chkNightKey", RightCheckBox, "Have Nightmare Key", 120, 2040, 1815, 255, 33, "Frame6"},
    {"Label1", Label, "Small Keys", 360, 2760, 855, 255, -1, "Frame6"},
    {"txtSmallKeys", OneCharText, nullptr, 1200, 2760, 255, 285, 35, "Frame6"},

    {"Frame7", Frame, "Misc.", 7320, 1560, 2175, 3135, -1, nullptr},
    {"chkTail", CheckBox, "Have Tail Key", 120, 360, 1455, 255, 40, "Frame7"},
    {"chkAngler", CheckBox, "Have Angler Key", 120, 600, 1575, 255, 42, "Frame7"},
    {"chkFace", CheckBox, "Have Face Key", 120, 840, 1455, 255, 41, "Frame7"},
    {"chkBird", CheckBox, "Have Bird Key", 120, 1080, 1335, 195, 43, "Frame7"},
    {"chkLeaves", CheckBox, "Have Golden Leaves", 120, 1560, 1815, 255, 44, "Frame7"},
    {"chkShells", CheckBox, "Have Max Shells", 120, 1800, 1935, 255, 45, "Frame7"},
    {"Frame8", Frame, "See Ending Sequence", 120, 2280, 1935, 735, -1, "Frame7"},
    {"Command1", Button, "OFF", 480, 240, 975, 375, 47, "Frame8"},
};

constexpr auto kControls = [] {
    constexpr std::size_t fixed = std::size(kFixedControls);
    std::array<ControlPlan, fixed + kHeartCount> all{};
    for (std::size_t i = 0; i < fixed; ++i) all[i] = kFixedControls[i];
    for (int i = 0; i < kHeartCount; ++i) all[fixed + static_cast<std::size_t>(i)] = heart(i);
    return all;
}();

}  // namespace

std::span<const ControlPlan> mainWindowControls() { return kControls; }

}  // namespace morvane::ui
