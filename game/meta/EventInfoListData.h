#pragma once
// One entry of the event list (event_info_list): type 10-19 big, 20-29 small, 30-39 middle events.
#include "game/data/store/ServerData.h"

#include <string>

class EventInfoListData : public ServerData {
public:
    int id = 0;
    int type = 0;
    std::string name;
    std::string from_date;
    std::string to_date;
    std::string info_start;
    std::string info_end;
    int cost = 0;
    std::string banner;
    std::string banner_path;
    int play_status = 0;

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
