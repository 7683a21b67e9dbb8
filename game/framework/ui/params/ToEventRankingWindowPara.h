/*
 * Passes an event's id and end time to the window; built without arguments, it keeps id 0 until
 * the members are set.
 */
#pragma once
// EventRankingWindow: the event and when it ends.
#include "game/framework/util/DateUtils.h"
#include "game/framework/ui/WindowParameter.h"

class ToEventRankingWindowPara : public WindowParameter {
public:
    ToEventRankingWindowPara() = default;
    ToEventRankingWindowPara(DateUtils::DateTime endTime, int id) : EndTime(endTime), EventId(id) {}
    DateUtils::DateTime EndTime{};
    int EventId = 0;
};
