#pragma once
// Where heads-up display elements stand in the board's world, so that effects can fly to
// them: the element's centre on screen, seen through the board camera at z = 0.
#include "engine/math/Math.h"

#include <string>

namespace engine {
class Transform;
}

class PuzzleHudPos {
public:
    // The world point under a UI element's centre; (0, 0, 0) without element or camera.
    static engine::Vector3 WorldPosOf(const engine::Transform* ui);
    // The same for the first element of that name under the open main window.
    static engine::Vector3 WorldPosOf(const std::string& childName);

    // The targets of the pick-ups.
    static engine::Vector3 MoveCountUIPos() { return WorldPosOf("LimitView"); }
    static engine::Vector3 PlayerHpUIPos() { return WorldPosOf("PlayerHp"); }
    static engine::Vector3 GaugePos() { return WorldPosOf("skillButton"); }
    static engine::Vector3 MissionViewPos() { return WorldPosOf("Missions"); }
};
