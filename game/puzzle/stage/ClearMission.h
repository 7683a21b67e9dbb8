#pragma once
// A stage's clear conditions: the move (or, in a time puzzle, second) limit and the
// targets in the stage's order.
#include "game/puzzle/PieceColor.h"
#include "game/puzzle/stage/DeleteTarget.h"
#include "game/puzzle/stage/TargetData.h"

#include <optional>
#include <vector>

class PieceData;

class ClearMission {
public:
    int MoveCount = 36;
    // Moves taken away in hard mode.
    int CutMoveCount = 0;
    bool IsTimePuzzle = false;
    std::vector<TargetData> DeleteTargets;

    ClearMission() = default;
    explicit ClearMission(const std::vector<TargetData>& targets) : DeleteTargets(targets) {}
    ClearMission(int moveCount, bool isTimePuzzle, const std::vector<TargetData>& targets)
        : MoveCount(moveCount), IsTimePuzzle(isTimePuzzle), DeleteTargets(targets) {}

    void SetCutMoveCount(int cut) { CutMoveCount = cut; }

    // A colour target not in avoid (up to 99 draws below the number of play colours);
    // after 99 misses logs "loop!!!!!!!" and answers the last draw.
    static DeleteTarget GetRandomIndex(const std::vector<DeleteTarget>& avoid);
    // The target a deleted gimmick counts for: charts by level, keys, statues.
    static std::optional<DeleteTarget> ToDeleteTarget(const PieceData& pd);
    static std::optional<DeleteTarget> ToDeleteTarget(PieceColor color);
    // Colour targets 0..5 give Color01..Color06; any other target Color05.
    static PieceColor ToPieceColor(DeleteTarget target);
};
