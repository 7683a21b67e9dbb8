#pragma once
// The side of a cell a wall stands on (Wall.Dir).
#include <cstdint>

enum class WallDir : int32_t { Right = 0, Left = 1, Up = 2, Down = 3 };

inline const char* WallDirName(WallDir d) {
    switch (d) {
        case WallDir::Right: return "Right";
        case WallDir::Left: return "Left";
        case WallDir::Up: return "Up";
        case WallDir::Down: return "Down";
    }
    return "Unknown";
}
