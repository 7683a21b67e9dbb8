#pragma once
// Pieces that fall in step with a shared speed that keeps rising from step to step.
#include "engine/math/Math.h"
#include "game/puzzle/board/FallProgress.h"
#include "game/puzzle/board/IndexMap.h"

#include <memory>
#include <vector>

class FallGroup {
public:
    explicit FallGroup(std::vector<std::unique_ptr<FallProgress>> steps);

    float nowFallSpeed = 0;
    std::vector<std::unique_ptr<FallProgress>> fallProgress;
    IndexMap<int> fallPieceIndex;
    bool IsOver = false;
    float percentage = 0;

    void Update(float deltaTime);
    void UpdateMovePercentage(float deltaTime);
    void TryContinueFall();
    // A step joins a running group when it ends where a member has just started from.
    bool PutinGroup(std::unique_ptr<FallProgress>& step);
    void OnDeleteGroup();
};
