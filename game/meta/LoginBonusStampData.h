#pragma once
// One stamp card of the login bonus (login_bonus_stamp): a calendar of daily gifts.
#include "game/data/requests/ObjData.h"
#include "game/data/store/ServerData.h"

#include <string>
#include <vector>

// One day of a stamp card.
class BonusList {
public:
    int status = 0;  // 0 not yet received, 1 received today, 2 received on an earlier day
    int obj_kind = 0;
    int obj_id = 0;
    int obj_value = 0;

    int Status() const { return status; }
    ObjData Obj() const { return ObjData(static_cast<ObjKind>(obj_kind), obj_id, obj_value); }

    template <class V>
    void Fields(V& v) {
        v("status", status);
        v("obj_kind", obj_kind);
        v("obj_id", obj_id);
        v("obj_value", obj_value);
    }
};

class LoginBonusStampData : public ServerData {
public:
    int bonus_id = 0;
    int bonus_type = 0;  // 11 for a stamp card
    std::string from_date;
    std::string to_date;
    std::string title;
    std::string info;
    std::string banner;  // the card's banner picture; may be absent
    bool is_show_period = false;
    std::vector<BonusList> bonus_list;  // one entry per day, in day order

    int BonusType() const { return bonus_type; }

    template <class V>
    void Fields(V& v) {
        v("bonus_id", bonus_id);
        v("bonus_type", bonus_type);
        v("from_date", from_date);
        v("to_date", to_date);
        v("title", title);
        v("info", info);
        v("banner", banner);
        v("is_show_period", is_show_period);
        v("bonus_list", bonus_list);
    }
};
