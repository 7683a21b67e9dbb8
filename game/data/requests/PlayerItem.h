#pragma once
// A row of item_list: how many of one puzzle item the user holds.
#include "game/data/store/ServerData.h"

class PlayerItem : public ServerData {
public:
    int obj_id = 0;  // the item master id (1 to 4: the puzzle items)
    int obj_value = 0;
    int item_type = 0;

    template <class V>
    void Fields(V& v) {
        v("obj_id", obj_id);
        v("obj_value", obj_value);
        v("item_type", item_type);
    }
};
