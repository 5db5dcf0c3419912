// SPDX-License-Identifier: MIT
#include "windows/items/item_editor_layout.hpp"

namespace morvane::ui {
namespace {

using enum Kind;
using M = ItemEditorControls;

// Position i + 1 is Combo1(i), named by positionLabels[i]: five to a column, left column
// first. Focus runs from Position 10 down to Position 1.
consteval Slot<M> positionLabel(std::size_t i) { return element<&M::positionLabels>(i); }
// One control a row, as the designer laid them out.
// clang-format off
consteval ControlPlan<M> position(const char* name, std::size_t i) {
    // The left column sits at x 960 and the right at 3480, with rows stepping 360 from 840; for i
    // = 7 that gives x 3480, y 840 + 360 × 2 = 1560 and focus-order number 10 − 7 = 3, level with
    // Label11 at y 1560.
    return {element<&M::Combo1>(i), name, ComboBox, "Nothing", i < 5 ? 960 : 3480,
            840 + 360 * static_cast<int>(i % 5), 1455, 315, 10 - static_cast<int>(i), &M::Picture1};
}

// Picture1 leads because every later row names it as its container, so it must be made first. Each
// Position label's top matches its box's row: Label6 and Combo1(2) both sit at 1560, the label at
// x 120 and the box at 960. Label13 is 855 wide rather than 735, to fit its longer caption.
constexpr ControlPlan<M> kControls[] = {
    {slot<&M::Picture1>, "Picture1", Panel, nullptr, 0, 0, 5055, 3375, 0},
    {slot<&M::Label1>, "Label1", CenteredLabel, "Item Editor", 0, 120, 4935, 495, -1, &M::Picture1},
    {positionLabel(0), "Label4", Label, "Position 1", 120, 840, 735, 255, -1, &M::Picture1},
    {positionLabel(1), "Label5", Label, "Position 2", 120, 1200, 735, 255, -1, &M::Picture1},
    {positionLabel(2), "Label6", Label, "Position 3", 120, 1560, 735, 255, -1, &M::Picture1},
    {positionLabel(3), "Label7", Label, "Position 4", 120, 1920, 735, 255, -1, &M::Picture1},
    {positionLabel(4), "Label8", Label, "Position 5", 120, 2280, 735, 255, -1, &M::Picture1},
    {positionLabel(5), "Label9", Label, "Position 6", 2640, 840, 735, 255, -1, &M::Picture1},
    {positionLabel(6), "Label10", Label, "Position 7", 2640, 1200, 735, 255, -1, &M::Picture1},
    {positionLabel(7), "Label11", Label, "Position 8", 2640, 1560, 735, 255, -1, &M::Picture1},
    {positionLabel(8), "Label12", Label, "Position 9", 2640, 1920, 735, 255, -1, &M::Picture1},
    {positionLabel(9), "Label13", Label, "Position 10", 2640, 2280, 855, 255, -1, &M::Picture1},
    position("Combo1(0)", 0),
    position("Combo1(1)", 1),
    position("Combo1(2)", 2),
    position("Combo1(3)", 3),
    position("Combo1(4)", 4),
    position("Combo1(5)", 5),
    position("Combo1(6)", 6),
    position("Combo1(7)", 7),
    position("Combo1(8)", 8),
    position("Combo1(9)", 9),
    {slot<&M::Label2>, "Label2", Label, "Trade Item", 1440, 2880, 855, 255, -1, &M::Picture1},
    {slot<&M::cmbTrade>, "cmbTrade", ComboBox, "Nothing", 2280, 2880, 1575, 315, 23, &M::Picture1},
};
// clang-format on

}  // namespace

// The span views the static table, so it stays valid for the whole program, and the rows are built
// in their listed order.
std::span<const ControlPlan<ItemEditorControls>> itemEditorControls() { return kControls; }

}  // namespace morvane::ui
