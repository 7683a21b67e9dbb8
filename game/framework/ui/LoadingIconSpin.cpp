/*
 * Adds up unscaled frame time and turns the icon by one step when stepSeconds is reached, at most
 * once per frame.
 */
#include "game/framework/ui/LoadingIconSpin.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

LUMORA_REGISTER(LoadingIconSpin);

void LoadingIconSpin::Update() {
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (elapsed_ < stepSeconds) return;
    elapsed_ = 0;
    engine::Vector3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles({e.x, e.y, e.z - 45.0f});
}
