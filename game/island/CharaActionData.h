#pragma once
// The action timings shared by the player-type characters (the avatar and the maid).
#include "game/island/BaseActionData.h"

class CharaActionData : public BaseActionData {
public:
    DataValue Nap_time;
    float WakeUp_AniTime = 1.4f;
    float StandUp_AniTime = 0.9f;
    DataValue Sit_time;
    DataValue Sing_time;
    DataValue Reading_time;
};
