// SPDX-License-Identifier: MIT
#include "windows/main/main_layout.hpp"

#include <array>

#include "state/option_captions.hpp"

namespace morvane::ui {
namespace {

using enum Kind;
using enum Control;
using M = MainControls;

// Resolves a check box to its own cell of MainControls::options, chosen by optionIndex, so each
// box lands in that cell whatever order the rows below list the boxes in.
consteval Slot<M> option(Control box) { return element<&M::options>(optionIndex(box)); }
// Each check box row takes its caption through optionCaption rather than from a literal. Being
// consteval, the lookup is done while compiling, so the rows stay constant data.
consteval const char* caption(Control box) { return optionCaption(box).data(); }

// Object names of the hearts, one literal for each index, so that heart(i) can point at one in a
// constant row. The array holds kHeartCount entries, and heart(13) is the highest index used, so
// every heart gets a name.
constexpr std::array<const char*, kHeartCount> kHeartNames{
    "picHeart(0)",  "picHeart(1)",  "picHeart(2)",  "picHeart(3)", "picHeart(4)",
    "picHeart(5)",  "picHeart(6)",  "picHeart(7)",  "picHeart(8)", "picHeart(9)",
    "picHeart(10)", "picHeart(11)", "picHeart(12)", "picHeart(13)"};

// One control a row, as the designer laid them out.
// clang-format off
// The hearts fill two rows of seven from the right: index 0 is the rightmost of the upper row.
consteval ControlPlan<M> heart(int i) {
    // Worked positions, in twips inside Frame3: i = 0 gives x 3000, and i = 6 gives 3000 - 1440 =
    // 1560. Then i = 7 starts the lower row again at 3000, with y 360 instead of 120. The
    // rightmost heart ends at 3255, within Frame3's 3375 width, and the lower row ends at 615,
    // above chkHearts at 720.
    const auto index = static_cast<std::size_t>(i);
    // 48 + i runs from 48 to 61 over the fourteen hearts. That falls between Command1's 47 and
    // Picture1's 62, so no other row shares one of these numbers.
    return {element<&M::picHeart>(index), kHeartNames[index], Picture, nullptr, 3000 - 240 * (i % 7),
            i < 7 ? 120 : 360, 255, 255, 48 + i, &M::Frame3};
}

// Rows are in container order: each row's container is named in an earlier row. Frame8 comes after
// Frame7 and before Command1, and the hearts, placed in Frame3, come last. The frames with no
// container tile the 9495-twip client width. In the upper row, Frame1 spans 0 to 2775, Frame5 2880
// to 6015 and Frame3 6120 to 9495. The lower row ends with Frame7 at 7320 + 2175 = 9495.
constexpr ControlPlan<M> kControls[] = {
    {slot<&M::Frame1>, "Frame1", Frame, "On Hand Items", 0, 0, 2775, 1575, -1},
    {slot<&M::Label2>, "Label2", Label, "A Button Slot", 120, 360, 975, 255, -1, &M::Frame1},
    {slot<&M::cmbA>, "cmbA", ComboBox, "Nothing", 1200, 360, 1455, 315, 1, &M::Frame1},
    {slot<&M::Label3>, "Label3", Label, "B Button Slot", 120, 960, 975, 255, -1, &M::Frame1},
    {slot<&M::cmbB>, "cmbB", ComboBox, "Nothing", 1200, 960, 1455, 315, 2, &M::Frame1},

    {slot<&M::Frame5>, "Frame5", Frame, "Tunics/Special Items", 2880, 0, 3135, 1575, -1},
    {slot<&M::cmbTunic>, "cmbTunic", ComboBox, "Green Tunic", 360, 360, 2415, 315, 38, &M::Frame5},
    {slot<&M::Line2>, "Line2", HorizontalLine, nullptr, 120, 840, 2880, 0, -1, &M::Frame5},
    {option(chkFlippers), "chkFlippers", RightCheckBox, caption(chkFlippers), 120, 960, 2895, 255, 37, &M::Frame5},
    {option(chkSpecPotion), "chkSpecPotion", RightCheckBox, caption(chkSpecPotion), 120, 1200, 2895, 255,
     36, &M::Frame5},

    {slot<&M::Frame3>, "Frame3", Frame, "Hearts/Rupees", 6120, 0, 3375, 1575, -1},
    {option(chkHearts), "chkHearts", RightCheckBox, caption(chkHearts), 240, 720, 2055, 255, 16, &M::Frame3},
    {option(chkRupees), "chkRupees", RightCheckBox, caption(chkRupees), 240, 960, 2055, 255, 15, &M::Frame3},
    {slot<&M::Picture1>, "Picture1", Picture, nullptr, 2520, 1200, 255, 255, 62, &M::Frame3},
    {slot<&M::Label4>, "Label4", Label, "- 0", 2760, 1200, 495, 255, -1, &M::Frame3},

    {slot<&M::Frame2>, "Frame2", Frame, "Instruments", 0, 1560, 3015, 3135, -1},
    {option(chkCello), "chkCello", RightCheckBox, caption(chkCello), 120, 240, 2775, 255, 6, &M::Frame2},
    {option(chkHorn), "chkHorn", RightCheckBox, caption(chkHorn), 120, 600, 2775, 255, 7, &M::Frame2},
    {option(chkBell), "chkBell", RightCheckBox, caption(chkBell), 120, 960, 2775, 255, 8, &M::Frame2},
    {option(chkHarp), "chkHarp", RightCheckBox, caption(chkHarp), 120, 1320, 2775, 255, 9, &M::Frame2},
    {option(chkMarima), "chkMarima", RightCheckBox, caption(chkMarima), 120, 1680, 2775, 255, 10, &M::Frame2},
    {option(chkTriangle), "chkTriangle", RightCheckBox, caption(chkTriangle), 120, 2040, 2775, 255, 11, &M::Frame2},
    {option(chkOrgan), "chkOrgan", RightCheckBox, caption(chkOrgan), 120, 2400, 2775, 255, 12, &M::Frame2},
    {option(chkDrum), "chkDrum", RightCheckBox, caption(chkDrum), 120, 2760, 2775, 255, 13, &M::Frame2},

    {slot<&M::Frame4>, "Frame4", Frame, "Levels/Quantities", 3120, 1560, 1935, 3135, -1},
    {slot<&M::Label14>, "Label14", Label, "Sword Level", 240, 360, 975, 255, -1, &M::Frame4},
    {slot<&M::txtSword>, "txtSword", OneCharText, nullptr, 1440, 360, 255, 285, 19, &M::Frame4},
    {slot<&M::Label15>, "Label15", Label, "Shield Level", 240, 720, 975, 255, -1, &M::Frame4},
    {slot<&M::txtShield>, "txtShield", OneCharText, nullptr, 1440, 720, 255, 285, 21, &M::Frame4},
    {slot<&M::Label16>, "Label16", Label, "Bracelet Level", 240, 1080, 1095, 255, -1, &M::Frame4},
    {slot<&M::txtBracelet>, "txtBracelet", OneCharText, nullptr, 1440, 1080, 255, 285, 23, &M::Frame4},
    {slot<&M::Line1>, "Line1", HorizontalLine, nullptr, 120, 1560, 1680, 0, -1, &M::Frame4},
    {option(chkArrows), "chkArrows", RightCheckBox, caption(chkArrows), 120, 1680, 1695, 255, 24, &M::Frame4},
    {option(chkBombs), "chkBombs", RightCheckBox, caption(chkBombs), 120, 2040, 1695, 255, 25, &M::Frame4},
    {option(chkMagPwdr), "chkMagPwdr", RightCheckBox, caption(chkMagPwdr), 120, 2400, 1695, 255, 26, &M::Frame4},
    {option(chkOcarina), "chkOcarina", RightCheckBox, caption(chkOcarina), 120, 2760, 1695, 255, 27, &M::Frame4},

    {slot<&M::Frame6>, "Frame6", Frame, "Dungeon Only Items", 5160, 1560, 2055, 3135, -1},
    {option(chkMap), "chkMap", RightCheckBox, caption(chkMap), 120, 240, 1815, 255, 30, &M::Frame6},
    {option(chkCompass), "chkCompass", RightCheckBox, caption(chkCompass), 120, 840, 1815, 255, 31, &M::Frame6},
    {option(chkBeak), "chkBeak", RightCheckBox, caption(chkBeak), 120, 1440, 1815, 255, 32, &M::Frame6},
    {option(chkNightKey), "chkNightKey", RightCheckBox, caption(chkNightKey), 120, 2040, 1815, 255, 33, &M::Frame6},
    {slot<&M::Label1>, "Label1", Label, "Small Keys", 360, 2760, 855, 255, -1, &M::Frame6},
    {slot<&M::txtSmallKeys>, "txtSmallKeys", OneCharText, nullptr, 1200, 2760, 255, 285, 35, &M::Frame6},

    {slot<&M::Frame7>, "Frame7", Frame, "Misc.", 7320, 1560, 2175, 3135, -1},
    {option(chkTail), "chkTail", CheckBox, caption(chkTail), 120, 360, 1455, 255, 40, &M::Frame7},
    {option(chkAngler), "chkAngler", CheckBox, caption(chkAngler), 120, 600, 1575, 255, 42, &M::Frame7},
    {option(chkFace), "chkFace", CheckBox, caption(chkFace), 120, 840, 1455, 255, 41, &M::Frame7},
    {option(chkBird), "chkBird", CheckBox, caption(chkBird), 120, 1080, 1335, 195, 43, &M::Frame7},
    {option(chkLeaves), "chkLeaves", CheckBox, caption(chkLeaves), 120, 1560, 1815, 255, 44, &M::Frame7},
    {option(chkShells), "chkShells", CheckBox, caption(chkShells), 120, 1800, 1935, 255, 45, &M::Frame7},
    {slot<&M::Frame8>, "Frame8", Frame, "See Ending Sequence", 120, 2280, 1935, 735, -1, &M::Frame7},
    {slot<&M::Command1>, "Command1", Button, "OFF", 480, 240, 975, 375, 47, &M::Frame8},

    heart(0), heart(1), heart(2),  heart(3),  heart(4),  heart(5),  heart(6),
    heart(7), heart(8), heart(9), heart(10), heart(11), heart(12), heart(13),
};
// clang-format on

}  // namespace

// The span covers the whole static table, its length taken from the array, so a row added above
// needs no count changed here. It stays valid for the program's whole run.
std::span<const ControlPlan<MainControls>> mainWindowControls() { return kControls; }

}  // namespace morvane::ui
