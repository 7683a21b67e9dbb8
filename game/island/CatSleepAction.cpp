/*
 * Spends one countdown on sleep and waking together: 4 seconds asleep plus 1 second of getting up
 * start it at 5.
 */
#include "game/island/CatSleepAction.h"

#include "game/island/CatActionData.h"

void CatSleepAction::Enter() {
    if (CatActionData* d = catAData()) {
        sitTime = d->Sleep_time.Get();
        _actTime = sitTime + d->WakeUp_AniTime;
    }
    Play(Clip::Cat_Liedown, 0.2f);
}

void CatSleepAction::Update() {
    if (_actTime > 0) {
        const CatActionData* d = catAData();
        // Asking for the lying clip keeps the wake-up from being started again on later frames.
        if (d && NowClip() == Clip::Cat_Liedown && _actTime < d->WakeUp_AniTime) Play(Clip::Cat_Wakeup, 0.2f);
        CountDown(_actTime);
    }
    CatActionStateBase::Update();
}
