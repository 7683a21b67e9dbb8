#pragma once
// One entry of the event list (event_info_list): type 10-19 big, 20-29 small, 30-39 middle events.
#include "game/data/store/ServerData.h"
#include "game/framework/util/DateUtils.h"
#include "game/meta/EventTypes.h"

#include <string>

class EventInfoListData : public ServerData {
public:
    int id = 0;
    int type = 0;
    std::string name;
    std::string from_date;   // "yyyy-MM-dd HH:mm:ss", server time
    std::string to_date;
    std::string info_start;  // carried, never consulted
    std::string info_end;    // results stay visible until then
    int cost = 0;
    std::string banner;
    std::string banner_path;
    int play_status = 0;

    LumoraProject::EventType evntType() const { return EventKindOfCode(type); }
    ::SmallEventType smlEventType() const { return SmallEventTypeOfCode(type); }
    EventStatus PlayStatus() const { return static_cast<EventStatus>(play_status); }

    // The event's period at the server clock's now, read afresh at every call: Open from
    // from_date to to_date (both included), then OnlyInfo until info_end, Close otherwise.
    // Without a server clock, or with a date that does not read, the event is closed.
    CurrentEventState State() const;
    CurrentEventState State(const DateUtils::DateTime& now) const;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("type", type);
        v("name", name);
        v("from_date", from_date);
        v("to_date", to_date);
        v("info_start", info_start);
        v("info_end", info_end);
        v("cost", cost);
        v("banner", banner);
        v("banner_path", banner_path);
        v("play_status", play_status);
    }
};
