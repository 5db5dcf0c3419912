#pragma once

#include <span>

#include "windows/common/control_table.hpp"

namespace morvane::ui {

inline constexpr int kMainClientWidth = 9495;   // twips, below the menu bar
inline constexpr int kMainClientHeight = 4710;
inline constexpr int kHeartCount = 14;
inline constexpr int kHeartsShownAtStart = 3;

// Every control of the main editor window, containers before their contents.
std::span<const ControlPlan> mainWindowControls();

}  // namespace morvane::ui
