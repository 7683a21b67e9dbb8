/*
 * Steps through star pictures one at a time and reports the end through the callback given to
 * Init, which also hides them all.
 */
#include "game/puzzle_view/windows/ResultStarEffect.h"

#include "engine/core/GameObject.h"

#include <algorithm>

LUMORA_REGISTER(ResultStarEffect);

void ResultStarEffect::Init(int count, NoParameterDel onOver) {
    starCount = count;
    onEffectOver = std::move(onOver);
    for (auto& o : starEffectObjs)
        if (o) o->SetActive(false);
}

void ResultStarEffect::Play() {
    // Reports the end at once without showing a picture.
    if (onEffectOver) onEffectOver();
}

engine::Routine ResultStarEffect::Step() {
    // The count is capped by the pictures available, so a larger starCount can't index past the
    // list.
    const int n = std::min(starCount, static_cast<int>(starEffectObjs.size()));
    for (int i = 0; i < n; ++i) {
        co_await engine::WaitForSeconds(ChangeTime);
        if (i > 0 && starEffectObjs[i - 1]) starEffectObjs[i - 1]->SetActive(false);
        if (starEffectObjs[i]) starEffectObjs[i]->SetActive(true);
    }
    if (onEffectOver) onEffectOver();
}
