#pragma once
// One costume part of a cat (or a background for every cat: kind 99, master_id 0).
#include "game/data/store/ServerData.h"

#include <string>

enum class EquipmentKind : int {
    None = 0,
    Head = 1,
    Face = 2,
    Neck = 3,
    Body = 4,
    Back = 5,
    Front = 6,
    Costume = 10,
    BackGround = 99,
};
enum class EquipConditionType : int { None = 0, Exchange = 1, Event = 2 };

class MasterCharacterEquipment : public ServerData {
public:
    int id = 0;
    int kind = 0;
    int master_id = 0;
    int obj_id = 0;  // number within its kind: the model part and the icon name
    int order_number = 0;
    std::string name;
    std::string description;
    int flag_display = 0;
    int copyright_id = 0;
    int condition_type = 0;
    int condition_id = 0;
    int score_bonus = 0;  // hundredths of a percent while worn

    EquipmentKind Kind() const { return static_cast<EquipmentKind>(kind); }
    EquipConditionType ConditionType() const { return static_cast<EquipConditionType>(condition_type); }
    // False only for a background that fits every cat.
    bool IsEquipmentCatLimit() const { return !(Kind() == EquipmentKind::BackGround && master_id == 0); }

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("kind", kind);
        v("master_id", master_id);
        v("obj_id", obj_id);
        v("order_number", order_number);
        v("name", name);
        v("description", description);
        v("flag_display", flag_display);
        v("copyright_id", copyright_id);
        v("condition_type", condition_type);
        v("condition_id", condition_id);
        v("score_bonus", score_bonus);
    }
};
