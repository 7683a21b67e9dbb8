#pragma once
// One piece of cat equipment the player owns (character_equip_list); status 2 is worn.
#include "game/data/store/ServerData.h"

class CharacterEquipListData : public ServerData {
public:
    int id = 0;
    int master_id = 0;
    int equipment_id = 0;
    int status = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("master_id", master_id);
        v("equipment_id", equipment_id);
        v("status", status);
    }
};
