#pragma once
// The record a cell is made from: its kind and, for warps, the pair colour and direction.
#include "game/puzzle/board/GridType.h"
#include "game/puzzle/board/WarpID.h"

struct GridData {
    ::GridType GridType = ::GridType::Normal;
    ::WarpID WarpID = ::WarpID::Blue;
    bool IsWarpIn = false;

    GridData() = default;
    explicit GridData(::GridType type) : GridType(type) {}
    GridData(::GridType type, ::WarpID id, bool isWarpIn) : GridType(type), WarpID(id), IsWarpIn(isWarpIn) {}
};
