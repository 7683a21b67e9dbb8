#pragma once
// What each cell kind answers, as one table: whether falling pieces pass through it,
// whether pieces may move or fall into it, leave it diagonally, get a random piece or the
// stage's special pieces at the start, get a background tile and take part in matches.
#include "game/puzzle/board/GridType.h"

struct GridRules {
    bool IsCanThrough = false;
    bool isPlaceable = true;
    bool IsCanBevelFall = true;
    bool IsGenerateNormalPieceAtFirst = false;
    bool IsCanPutSpecialPieceAtFirst = false;
    bool IsHadBackground = false;
    bool IsCanMatch = false;
    // False: nothing ever falls out of the cell, whatever lies on it.
    bool IsCanFallOut = true;

    static constexpr GridRules For(GridType type) {
        GridRules r;
        switch (type) {
            case GridType::Normal:
            case GridType::KeyHole:
                r.IsGenerateNormalPieceAtFirst = true;
                r.IsCanPutSpecialPieceAtFirst = true;
                r.IsHadBackground = true;
                r.IsCanMatch = true;
                break;
            case GridType::SpaceThrough:
                r.IsCanThrough = true;
                r.isPlaceable = false;
                break;
            case GridType::SpaceNoThrough: r.isPlaceable = false; break;
            case GridType::BornPoint:
            case GridType::Warp:
                r.isPlaceable = false;
                r.IsCanBevelFall = false;
                break;
            case GridType::CanPutNoThroughGrid:
                r.isPlaceable = false;
                r.IsCanPutSpecialPieceAtFirst = true;
                r.IsCanFallOut = false;
                break;
        }
        return r;
    }
};
