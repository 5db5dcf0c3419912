// SPDX-License-Identifier: MIT
#pragma once
// The captions of the 26 option boxes, as the main window shows them: the window lays its boxes
// out with them, and `morvane --tick` and `--apply` name the options by them.

#include <array>
#include <string_view>

#include "state/field_map.hpp"

namespace morvane {

// Indexed by optionIndex(). Each is a string literal, so data() ends in a null character.
inline constexpr std::array<std::string_view, kOptionCount> kOptionCaptions{
    "Have Full Moon Cello",
    "Have Conch Horn",
    "Have Sea Lily Bell",
    "Have Surf Harp",
    "Have Wind Marima",
    "Have Coral Triangle",
    "Have Organ of Evening Calm",
    "Have Thunder Drum",
    "Have Flippers",
    "Have Crazy Tracey's Special Potion",
    "Max Hearts",
    "Max Rupees",
    "Max Arrows",
    "Max Bombs",
    "Max Magic Powder",
    "Max Ocarina Songs",
    "Have Map",
    "Have Compass",
    "Have Stone Beak",
    "Have Nightmare Key",
    "Have Tail Key",
    "Have Angler Key",
    "Have Face Key",
    "Have Bird Key",
    "Have Golden Leaves",
    "Have Max Shells",
};

constexpr std::string_view optionCaption(Control box) { return kOptionCaptions[optionIndex(box)]; }

}  // namespace morvane
