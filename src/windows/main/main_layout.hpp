// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <span>

#include "state/field_map.hpp"
#include "windows/widgets/control_table.hpp"

namespace morvane::ui {

inline constexpr int kMainClientWidth = 9495;  // twips, below the menu bar
inline constexpr int kMainClientHeight = 4710;
inline constexpr int kHeartCount = 14;
inline constexpr int kHeartsShownAtStart = 3;

// Every control of the main editor window, each made by its row of the table below.
struct MainControls {
    QGroupBox* Frame1;
    QLabel* Label2;
    FreeTextComboBox* cmbA;
    QLabel* Label3;
    FreeTextComboBox* cmbB;
    QGroupBox* Frame5;
    FreeTextComboBox* cmbTunic;
    QFrame* Line2;
    QGroupBox* Frame3;
    QLabel* Picture1;
    QLabel* Label4;
    QGroupBox* Frame2;
    QGroupBox* Frame4;
    QLabel* Label14;
    OneCharLineEdit* txtSword;
    QLabel* Label15;
    OneCharLineEdit* txtShield;
    QLabel* Label16;
    OneCharLineEdit* txtBracelet;
    QFrame* Line1;
    QGroupBox* Frame6;
    QLabel* Label1;
    OneCharLineEdit* txtSmallKeys;
    QGroupBox* Frame7;
    QGroupBox* Frame8;
    CommandButton* Command1;
    std::array<OptionCheckBox*, kOptionCount> options;  // chkCello .. chkShells, by optionIndex()
    std::array<QLabel*, kHeartCount> picHeart;
};

// Every control of the main editor window, containers before their contents.
std::span<const ControlPlan<MainControls>> mainWindowControls();

}  // namespace morvane::ui
