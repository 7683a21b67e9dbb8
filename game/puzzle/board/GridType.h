/*
 * Numbers the cell kinds and names them for the cells' object names.
 */
#pragma once
// The kind of a board cell.
#include <cstdint>

// A new kind also needs a case in GridTypeName, Grid::KindClassName and GridRules::For.
enum class GridType : int32_t {
    Normal = 0,
    SpaceThrough = 1,
    SpaceNoThrough = 2,
    BornPoint = 3,
    Warp = 4,
    CanPutNoThroughGrid = 5,
    KeyHole = 6,
};

inline const char* GridTypeName(GridType t) {
    switch (t) {
        case GridType::Normal: return "Normal";
        case GridType::SpaceThrough: return "SpaceThrough";
        case GridType::SpaceNoThrough: return "SpaceNoThrough";
        case GridType::BornPoint: return "BornPoint";
        case GridType::Warp: return "Warp";
        case GridType::CanPutNoThroughGrid: return "CanPutNoThroughGrid";
        case GridType::KeyHole: return "KeyHole";
    }
    // Only a number outside the enum gets here, such as 7 cast to GridType.
    return "Unknown";
}
