#pragma once
// One login bonus handed out today (login_bonus).
#include "game/data/store/ServerData.h"

#include <string>

class LoginBonusData : public ServerData {
public:
    int id = 0;
    int day = 0;
    std::string title;
    int obj_kind = 0;
    int obj_id = 0;
    int obj_value = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("day", day);
        v("title", title);
        v("obj_kind", obj_kind);
        v("obj_id", obj_id);
        v("obj_value", obj_value);
    }
};
