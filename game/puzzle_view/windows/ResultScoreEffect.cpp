/*
 * Runs the star display in hard mode and reports its end through a callback. Init resets the
 * pictures and either starts StarRoutine or, in other modes, reports at once; both ways end in
 * Over. Until isCanSkip is set, OnClick does nothing.
 */
#include "game/puzzle_view/windows/ResultScoreEffect.h"

#include "engine/core/GameObject.h"
#include "game/framework/ui/params/ToResultWindowPara.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle_view/hud/HMUIStar.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"

LUMORA_REGISTER(ResultScoreEffect);

using namespace puzzle_windows;

void ResultScoreEffect::Init(std::shared_ptr<ToResultWindowPara>, NoParameterDel _onOver) {
    onOver = std::move(_onOver);
    for (HMUIStar* s : {star1.get(), star2.get(), star3.get()})
        if (s) s->Set(false);
    for (auto* o : {clear.get(), no_clear.get(), all_clear.get()}) SetActive(o, false);
    isCanSkip = false;
    if (Category() == PuzzleCategory::HardModePuzzle) {
        gameObject()->SetActive(true);
        PuzzleDataManager* pdm = PuzzleDataManager::Instance.get();
        StartCoroutine(StarRoutine(pdm ? pdm->GetHardModeStarCount() : 0));
        return;
    }
    isCanSkip = true;
    // The callback runs inside Init here, so a caller must be ready for it before Init returns.
    Over();
}

engine::Routine ResultScoreEffect::StarRoutine(int stars) {
    if (stars <= 0) {
        SetActive(no_clear.get(), true);
        co_await engine::WaitForSeconds(stepTime);
    } else {
        HMUIStar* all[] = {star1.get(), star2.get(), star3.get()};
        for (int i = 0; i < stars && i < 3; ++i) {
            if (all[i]) all[i]->Set(true);
            co_await engine::WaitForSeconds(stepTime);
        }
        // With two stars and a step of 1 second, the stars light at 0 and 1, "clear" shows at 2,
        // skipping opens at 2.5 and the callback runs at 3.
        SetActive(stars < 3 ? clear.get() : all_clear.get(), true);
        co_await engine::WaitForSeconds(stepTime * 0.5f);
        isCanSkip = true;
        co_await engine::WaitForSeconds(stepTime * 0.5f);
    }
    isCanSkip = true;
    Over();
}

void ResultScoreEffect::Over() {
    if (!onOver) return;
    // The callback is moved out and cleared before it runs, so it fires at most once per Init and
    // may itself set a new one.
    NoParameterDel cb = std::move(onOver);
    onOver = nullptr;
    cb();
}

void ResultScoreEffect::OnClick() {
    if (isCanSkip) gameObject()->SetActive(false);
}
