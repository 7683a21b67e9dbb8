#pragma once
// One reward row of a used VIP ticket (vip_ticket_use). The VIP window reads only the
// first row: its cat (kind 200) gets a popup of its own, every other reward one line.
#include "game/data/requests/ObjData.h"
#include "game/data/store/ServerData.h"

#include <string>
#include <vector>

class VipTicketUseData : public ServerData {
public:
    std::string title;    // not shown: the VIP window has texts of its own
    std::string comment;  // not shown either
    bool is_character = false;  // a cat is among the rewards: the cat, task and stage lists change
    std::vector<ObjData> reward_list;

    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("comment", comment);
        v("is_character", is_character);
        v("reward_list", reward_list);
    }
};
