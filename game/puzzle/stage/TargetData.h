#pragma once
// One clear target: what to count and how many.
#include "game/puzzle/stage/DeleteTarget.h"

#include <memory>

class EnemyData;

struct TargetData {
    DeleteTarget deleteTarget = DeleteTarget::Score;
    int Count = 0;
    // Only battle targets have an enemy; no stage file makes one.
    std::shared_ptr<EnemyData> enemyData;

    TargetData() = default;
    TargetData(DeleteTarget target, int count, std::shared_ptr<EnemyData> enemy = nullptr)
        : deleteTarget(target), Count(count), enemyData(std::move(enemy)) {}

    void SetCount(int value) { Count = value < 0 ? 0 : value; }
};
