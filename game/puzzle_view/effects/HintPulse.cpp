/*
 * Scales a set of pieces up and down together on one shared clock. StartOn and StopImmediately
 * both bring the old set back to size 1 before letting it go. The set holds plain pointers, so it
 * must be stopped before one of its pieces is destroyed.
 */
#include "game/puzzle_view/effects/HintPulse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/puzzle/pieces/BasePiece2.h"

#include <cmath>

LUMORA_REGISTER(HintPulse);

namespace {
engine::Transform* Target(BasePiece2* p) {
    engine::Transform* t = p->transform()->Find("AnimatorTransform");
    return t ? t : p->transform();
}
}  // namespace

void HintPulse::StartOn(const std::vector<BasePiece2*>& pieces) {
    StopImmediately();
    for (BasePiece2* p : pieces)
        if (p) pieces_.push_back(p);
    time_ = 0;
}

void HintPulse::Apply(float scale) {
    for (BasePiece2* p : pieces_) Target(p)->SetLocalScale(engine::Vector3(scale, scale, 1));
}

void HintPulse::StopImmediately() {
    Apply(1);
    pieces_.clear();
}

void HintPulse::Update() {
    if (pieces_.empty()) return;
    time_ += engine::Time::deltaTime();
    // The scale is 1 at time 0, 1.12 at 0.45 s and 1 again at 0.9 s, so the pulse starts without a
    // jump.
    Apply(1 + Amount * 0.5f * (1 - std::cos(time_ / Period * 2 * 3.14159265f)));
}
