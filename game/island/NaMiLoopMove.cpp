/*
 * Start fixes the centre, the half width and a random pace, and Update places the object from the
 * cycle position f.
 */
#include "game/island/NaMiLoopMove.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/framework/util/Helper.h"

#include <algorithm>
#include <cmath>

LUMORA_REGISTER(NaMiLoopMove);

void NaMiLoopMove::Start() {
    // The pace is in cycles per second: 0.05 takes 20 seconds, 0.08 takes 12.5. It replaces
    // whatever value the field had.
    speed = Helper::RandomRange(std::min(RandomMinSpeed, RandomMaxSpeed), std::max(RandomMinSpeed, RandomMaxSpeed));
    const engine::Vector3 p = transform()->localPosition();
    defX = p.x;
    MoveDis = std::max(std::abs(p.z) * ZtoDis, MinMoveDis);
    if (auto* animator = GetComponent<engine::Animator>()) animator->speed = Helper::RandomRange(0.6f, 1.0f);
}

void NaMiLoopMove::Update() {
    engine::Vector3 p = transform()->localPosition();
    // With defX 2 and MoveDis 10, f = 0 gives 12, f = 0.5 gives 2 and f = 1 gives -8.
    p.x = defX + MoveDis - 2 * MoveDis * f;
    transform()->SetLocalPosition(p);
    if (f < 1) f += engine::Time::deltaTime() * speed;
    else f = 0;
}
