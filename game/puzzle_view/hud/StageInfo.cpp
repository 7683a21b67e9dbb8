/*
 * Fades a label in and out by running one timer up to 1 and back to 0, then stops and runs the
 * callback once. SetUp starts or restarts the cycle.
 */
#include "game/puzzle_view/hud/StageInfo.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/data/store/DataManager.h"

#include <algorithm>

LUMORA_REGISTER(StageInfo);

void StageInfo::SetUp(NoParameterDel callBack) {
    myCallBack = std::move(callBack);
    myTimer = 0;
    myIndex = 1;
    isAniamte = true;
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    const int left = dm ? dm->myOrvaneEventCount : 0;
    if (engine::Text* t = myLbl_StageInfo.get()) {
        t->text = "Stage: " + std::to_string(3 - left) + "/" + std::to_string(2);
        t->color = engine::Color(0, 0, 0, 0);
    }
}

void StageInfo::Update() {
    if (!isAniamte) return;
    // myIndex is the direction: 1 counts up, -1 down. Unscaled time keeps the fade running while
    // game time is stopped.
    myTimer += engine::Time::unscaledDeltaTime() * static_cast<float>(myIndex);
    engine::Text* t = myLbl_StageInfo.get();
    if (myIndex > 0) {
        if (t) t->color = engine::Color(0, 0, 0, std::min(myTimer, 1.0f));
        if (myTimer >= 1) myIndex = -1;
        return;
    }
    if (t) t->color = engine::Color(0, 0, 0, std::max(myTimer, 0.0f));
    if (myTimer <= 0) {
        myIndex = 1;
        isAniamte = false;
        if (myCallBack) {
            // Emptied before the call, so a callback that calls SetUp again keeps its new
            // callback.
            NoParameterDel cb = std::move(myCallBack);
            myCallBack = nullptr;
            cb();
        }
    }
}
