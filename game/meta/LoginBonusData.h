#pragma once
// One login bonus granted today (login_bonus): a daily bonus (the face-down icons of
// result_list, bonus_list non-empty when the window opens) or a special bonus (the
// gifts of bonus_list shown as popups).
#include "game/data/requests/ObjData.h"
#include "game/data/store/ServerData.h"

#include <string>
#include <vector>

// One face-down icon of the daily bonus.
class BonusResultData {
public:
    bool is_present = false;  // one of the player's winnings
    int obj_kind = 0;
    int obj_id = 0;
    int obj_value = 0;

    ObjData Obj() const { return ObjData(static_cast<ObjKind>(obj_kind), obj_id, obj_value); }

    template <class V>
    void Fields(V& v) {
        v("is_present", is_present);
        v("obj_kind", obj_kind);
        v("obj_id", obj_id);
        v("obj_value", obj_value);
    }
};

class LoginBonusData : public ServerData {
public:
    int bonus_id = 0;
    int bonus_type = 0;  // a LoginBonusType: 1 daily, 2 special
    std::string from_date;
    std::string to_date;
    std::vector<ObjData> bonus_list;
    std::vector<BonusResultData> result_list;

    int Type() const { return bonus_type; }

    template <class V>
    void Fields(V& v) {
        v("bonus_id", bonus_id);
        v("bonus_type", bonus_type);
        v("from_date", from_date);
        v("to_date", to_date);
        v("bonus_list", bonus_list);
        v("result_list", result_list);
    }
};
