/*
 * Paces drawing by summed frame time; at 60 frames a second the default interval passes every
 * second frame.
 */
#include "game/island/dress/Live2DUIChara.h"

#include "engine/core/Time.h"

LUMORA_REGISTER(Live2DUIChara);

void Live2DUIChara::Play(const std::string& /*motionFile*/, bool /*isLoop*/) {}

bool Live2DUIChara::IsDraw() {
    nowTime += engine::Time::deltaTime();
    if (nowTime < interval) return false;
    nowTime = 0;
    return true;
}
