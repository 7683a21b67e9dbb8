/*
 * Draws the eating time on entry and runs it down each frame. Without cat data the time stays 0,
 * so the state ends at its first check.
 */
#include "game/island/CatEatAction.h"

#include "game/island/CatActionData.h"

void CatEatAction::Enter() {
    if (CatActionData* d = catAData()) _time = d->Eate_time.Get();
    Play(Clip::Cat_Eating, 0.3f);
}

void CatEatAction::Update() {
    CountDown(_time);
    CatActionStateBase::Update();
}
