#include "windows/items/item_editor_layout.hpp"

namespace morvane::ui {
namespace {

using enum Kind;

// Position i + 1 is Combo1(i): five to a column, left column first. Focus runs from
// Position 10 down to Position 1.
constexpr ControlPlan position(const char* name, int i) {
    return {name, ComboBox, "Nothing", i < 5 ? 960 : 3480, 840 + 360 * (i % 5), 1455, 315,
            10 - i, "Picture1"};
}

constexpr ControlPlan kControls[] = {
    {"Picture1", Panel, nullptr, 0, 0, 5055, 3375, 0, nullptr},
    {"Label1", CenteredLabel, "Item Editor", 0, 120, 4935, 495, -1, "Picture1"},
    {"Label4", Label, "Position 1", 120, 840, 735, 255, -1, "Picture1"},
    {"Label5", Label, "Position 2", 120, 1200, 735, 255, -1, "Picture1"},
    {"Label6", Label, "Position 3", 120, 1560, 735, 255, -1, "Picture1"},
    {"Label7", Label, "Position 4", 120, 1920, 735, 255, -1, "Picture1"},
    {"Label8", Label, "Position 5", 120, 2280, 735, 255, -1, "Picture1"},
    {"Label9", Label, "Position 6", 2640, 840, 735, 255, -1, "Picture1"},
    {"Label10", Label, "Position 7", 2640, 1200, 735, 255, -1, "Picture1"},
    {"Label11", Label, "Position 8", 2640, 1560, 735, 255, -1, "Picture1"},
    {"Label12", Label, "Position 9", 2640, 1920, 735, 255, -1, "Picture1"},
    {"Label13", Label, "Position 10", 2640, 2280, 855, 255, -1, "Picture1"},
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
    {"Label2", Label, "Trade Item", 1440, 2880, 855, 255, -1, "Picture1"},
    {"cmbTrade", ComboBox, "Nothing", 2280, 2880, 1575, 315, 23, "Picture1"},
};

}  // namespace

std::span<const ControlPlan> itemEditorControls() { return kControls; }

}  // namespace morvane::ui
