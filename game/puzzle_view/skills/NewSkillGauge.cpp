/*
 * Counts skill points and eases the image towards their share of the maximum. UpdateGauge sets
 * only the count and the target; Update moves the fill on later frames. Init and ResetWhenUseSkill
 * clear the fill at once, without easing.
 */
#include "game/puzzle_view/skills/NewSkillGauge.h"

#include "engine/ui/Image.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"

#include <algorithm>

LUMORA_REGISTER(NewSkillGauge);

bool NewSkillGauge::HasCat() {
    // Checks for the manager first, so that asking about the cat does not create one.
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    auto m = dm ? dm->MapToPuzzleData : nullptr;
    return m && m->PuzzleStartData && m->GetCatID() != -1;
}

void NewSkillGauge::Init(int max) {
    if (!image) image = GetComponent<engine::Image>();
    maxValue = max;
    nowValue = 0;
    target_fillAmount = 0;
    if (engine::Image* i = image.get()) i->fillAmount = 0;
}

void NewSkillGauge::UpdateGauge(int add) {
    if (!HasCat()) return;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    nowValue = std::clamp(nowValue + add, 0, std::max(maxValue, 0));
    // With a maximum of 20, 5 points give a target of 0.25, and the first frame fills 0.0525 of
    // the image.
    target_fillAmount = maxValue > 0 ? std::clamp(static_cast<float>(nowValue) / static_cast<float>(maxValue), 0.0f, 1.0f) : 0.0f;
}

bool NewSkillGauge::IsMax() const { return HasCat() && nowValue == maxValue; }

void NewSkillGauge::ResetWhenUseSkill() {
    nowValue = 0;
    target_fillAmount = 0;
    if (engine::Image* i = image.get()) i->fillAmount = 0;
}

void NewSkillGauge::Update() {
    engine::Image* i = image.get();
    if (!i || i->fillAmount == target_fillAmount) return;
    i->fillAmount = i->fillAmount + (target_fillAmount - i->fillAmount) * 0.21f;
    // Close enough is there: the fill does not creep forever.
    if (std::abs(i->fillAmount - target_fillAmount) < 0.001f) i->fillAmount = target_fillAmount;
}
