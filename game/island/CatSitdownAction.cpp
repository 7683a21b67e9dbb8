/*
 * Plays sitting down, waits, and plays standing up within one countdown that covers both the
 * sitting and the rising.
 */
#include "game/island/CatSitdownAction.h"

#include "game/island/CatActionData.h"

void CatSitdownAction::Enter() {
    if (CatActionData* d = catAData()) {
        sitTime = d->Sit_time.Get();
        // Sitting 5 s with a stand-up time of 1 gives 6; the stand-up clip starts once less than 1
        // s is left, after about 5 s.
        _actTime = sitTime + d->StandUp_AniTime;
    }
    Play(Clip::Cat_Sitdown, 0.2f);
}

void CatSitdownAction::Update() {
    if (_actTime > 0) {
        const CatActionData* d = catAData();
        // The test on the current clip makes the stand-up start only once.
        if (d && NowClip() == Clip::Cat_Sitdown && _actTime < d->StandUp_AniTime) Play(Clip::Cat_Standup, 0.2f);
        CountDown(_actTime);
    }
    CatActionStateBase::Update();
}
