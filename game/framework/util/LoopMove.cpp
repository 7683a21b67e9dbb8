/*
 * Each frame puts the object at the fraction f between its two local points and then advances f,
 * so a change to f shows one frame later.
 */
#include "game/framework/util/LoopMove.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/framework/util/Helper.h"

LUMORA_REGISTER(LoopMove);

void LoopMove::Start() { speed = Helper::RandomRange(RandomMinSpeed, RandomMaxSpeed); }

void LoopMove::Update() {
    engine::Vector3 p = glm::mix(startLocalPos, endLocalPos, engine::math::Clamp01(f));
    engine::Transform* t = transform();
    if (IsOnlyMoveX) {
        engine::Vector3 cur = t->localPosition();
        t->SetLocalPosition({p.x, cur.y, cur.z});
    } else {
        t->SetLocalPosition(p);
    }
    // f may pass 1 here; the next Update clamps it to the end point before resetting it.
    if (f < 1) f += engine::Time::deltaTime() * speed;
    else f = 0;
}
