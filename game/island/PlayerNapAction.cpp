/*
 * Runs one countdown over both phases: with a nap of 10 and a WakeUp_AniTime of 2 it starts at 12,
 * and the first update that finds it below 2 starts the getting-up clip, once.
 */
#include "game/island/PlayerNapAction.h"

#include "game/island/CharaActionData.h"

void PlayerNapAction::Enter() {
    if (CharaActionData* d = playerAData()) {
        liedownTime = d->Nap_time.Get();
        _actTime = liedownTime + d->WakeUp_AniTime;
    }
    Play(Clip::Liedown, 0.2f);
}

void PlayerNapAction::Update() {
    if (_actTime <= 0) return;
    const CharaActionData* d = playerAData();
    if (d && NowClip() == Clip::Liedown && _actTime < d->WakeUp_AniTime) Play(Clip::Wakeup, 0.2f);
    CountDown(_actTime);
}
