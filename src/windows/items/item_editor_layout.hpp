#pragma once

#include <span>

#include "windows/common/control_table.hpp"

namespace morvane::ui {

inline constexpr int kItemEditorClientWidth = 5055;  // twips
inline constexpr int kItemEditorClientHeight = 3375;
inline constexpr int kInventoryPositions = 10;

// Every control of the item editor window, containers before their contents.
std::span<const ControlPlan> itemEditorControls();

}  // namespace morvane::ui
