#pragma once
// One stamp of the login-bonus card (login_bonus_stamp).
#include "game/data/store/ServerData.h"

class LoginBonusStampData : public ServerData {
public:
    int id = 0;
    int day = 0;
    int obj_kind = 0;
    int obj_id = 0;
    int obj_value = 0;
    bool is_received = false;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("day", day);
        v("obj_kind", obj_kind);
        v("obj_id", obj_id);
        v("obj_value", obj_value);
        v("is_received", is_received);
    }
};
