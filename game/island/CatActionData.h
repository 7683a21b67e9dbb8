#pragma once
// The action timings of one cat (by its master id) or kitten.
#include "game/island/BaseActionData.h"

class CatActionData : public BaseActionData {
public:
    explicit CatActionData(int charaID) { CharaID = charaID; }

    float StandUp_AniTime = 1;
    float WakeUp_AniTime = 1;
    DataValue Sit_time;
    DataValue Sleep_time;
    DataValue Eate_time;
    DataValue Move_time;
};
