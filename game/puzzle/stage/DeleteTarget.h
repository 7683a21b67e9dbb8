/*
 * Numbers the kinds of clear target and gives each a printable name.
 */
#pragma once
// What a clear target counts.
#include <cstdint>

enum class DeleteTarget : int32_t {
    Normal_Color01 = 0,
    Normal_Color02 = 1,
    Normal_Color03 = 2,
    Normal_Color04 = 3,
    Normal_Color05 = 4,
    Normal_Color06 = 5,
    Chart = 6,
    AdvancedChart = 7,
    Key = 8,
    Score = 9,
    Battle = 10,
    BlueChart = 11,
    // Stands in a stage file for a colour drawn when the file is loaded.
    Normal_Random = 12,
    Statue = 13,
    Statue_Collaboration = 14,
};

// The switch has no default; a number outside the enum, such as one cast from data, falls through
// to "Unknown".
inline const char* DeleteTargetName(DeleteTarget t) {
    switch (t) {
        case DeleteTarget::Normal_Color01: return "Normal_Color01";
        case DeleteTarget::Normal_Color02: return "Normal_Color02";
        case DeleteTarget::Normal_Color03: return "Normal_Color03";
        case DeleteTarget::Normal_Color04: return "Normal_Color04";
        case DeleteTarget::Normal_Color05: return "Normal_Color05";
        case DeleteTarget::Normal_Color06: return "Normal_Color06";
        case DeleteTarget::Chart: return "Chart";
        case DeleteTarget::AdvancedChart: return "AdvancedChart";
        case DeleteTarget::Key: return "Key";
        case DeleteTarget::Score: return "Score";
        case DeleteTarget::Battle: return "Battle";
        case DeleteTarget::BlueChart: return "BlueChart";
        case DeleteTarget::Normal_Random: return "Normal_Random";
        case DeleteTarget::Statue: return "Statue";
        case DeleteTarget::Statue_Collaboration: return "Statue_Collaboration";
    }
    return "Unknown";
}
