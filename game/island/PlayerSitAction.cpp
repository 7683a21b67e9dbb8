/*
 * A single timer holds sitting and standing up: a Sit_time of 8 and a StandUp_AniTime of 1 make 9,
 * and the stand-up clip starts once less than 1 is left.
 */
#include "game/island/PlayerSitAction.h"

#include "game/island/CharaActionData.h"

void PlayerSitAction::Enter() {
    if (CharaActionData* d = playerAData()) {
        sitTime = d->Sit_time.Get();
        _actTime = sitTime + d->StandUp_AniTime;
    }
    Play(Clip::Sitdown, 0.2f);
}

void PlayerSitAction::Update() {
    if (_actTime <= 0) return;
    const CharaActionData* d = playerAData();
    if (d && NowClip() == Clip::Sitdown && _actTime < d->StandUp_AniTime) Play(Clip::Standup, 0.2f);
    CountDown(_actTime);
}
