#pragma once
// The colour of a warp pair (WarpGrid.WarpID). Code 200 + 2 * id is its exit, 201 + 2 * id
// its entrance.
#include <cstdint>

enum class WarpID : int32_t { Blue = 0, Cian = 1, Green = 2, Orange = 3, Purple = 4, Red = 5, Yellow = 6 };

inline constexpr int WarpIDCount = 7;

inline const char* WarpIDName(WarpID id) {
    switch (id) {
        case WarpID::Blue: return "Blue";
        case WarpID::Cian: return "Cian";
        case WarpID::Green: return "Green";
        case WarpID::Orange: return "Orange";
        case WarpID::Purple: return "Purple";
        case WarpID::Red: return "Red";
        case WarpID::Yellow: return "Yellow";
    }
    return "Unknown";
}
