#pragma once
// The codes of the event records: the server's `type` read as an event kind and sub-kind,
// the play status of a list entry, and the other small enumerations the event windows use.
#include "game/data/requests/MapToPuzzleData.h"  // SmallEventType, MiddleEventType

namespace LumoraProject {
enum class EventType : int { None = 0, BigEvent = 10, SmallEvent = 20, MiddleEvent = 30 };
}  // namespace LumoraProject

enum class CurrentEventState : int { Close = 0, Open = 1, OnlyInfo = 2 };
// Values of play_status.
enum class EventStatus : int { Lock = 0, Open = 1, Unlock = 2, Clear = 3, ClearPast = 4 };
// The event_status argument of event_info_list.
enum class EventInfoListType : int { All = 0, Current = 1, Past = 2 };
// Which big event a big-event window shows.
enum class EventState : int { NowEvent = 0, PastEvent = 1 };
// Values of a reward sheet's ui_type.
enum class EventRewardSheetType : int { Easy = 0, Difficult = 1 };

// The kind of an event code: 10-19 big, 20-29 small, 30-39 middle, anything else none.
// Integer division truncates toward zero, so negative codes land on none too.
inline LumoraProject::EventType EventKindOfCode(int type) {
    const int k = type / 10;
    return (k >= 1 && k <= 3) ? static_cast<LumoraProject::EventType>(k * 10) : LumoraProject::EventType::None;
}
// The small-event sub-kind: the code itself for 20-23, else none.
inline SmallEventType SmallEventTypeOfCode(int type) {
    return (type >= 20 && type <= 23) ? static_cast<SmallEventType>(type) : SmallEventType::None;
}
// The middle-event sub-kind: 30 ranks the best play, 31 the total.
inline MiddleEventType MiddleEventTypeOfCode(int type) {
    if (type == 30) return MiddleEventType::RankingMax;
    if (type == 31) return MiddleEventType::RankingTotal;
    return MiddleEventType::None;
}
