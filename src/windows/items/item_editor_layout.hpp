// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "windows/widgets/control_table.hpp"

namespace morvane::ui {

inline constexpr int kItemEditorClientWidth = 5055;  // twips
inline constexpr int kItemEditorClientHeight = 3375;
inline constexpr std::size_t kInventoryPositions = 10;

// Every control of the item editor window, each made by its row of the table below.
struct ItemEditorControls {
    QFrame* Picture1;
    QLabel* Label1;
    std::array<QLabel*, kInventoryPositions> positionLabels;  // Label4 .. Label13
    std::array<FreeTextComboBox*, kInventoryPositions> Combo1;
    QLabel* Label2;
    FreeTextComboBox* cmbTrade;
};

// Every control of the item editor window, containers before their contents.
std::span<const ControlPlan<ItemEditorControls>> itemEditorControls();

}  // namespace morvane::ui
