#pragma once
// One puzzle item (rewards and shop rows name it by obj_id).
#include "game/data/store/ServerData.h"

#include <string>

class MasterItem : public ServerData {
public:
    int id = 0;
    int type = 0;
    int enabled = 0;
    std::string name;
    int effect_value_1 = 0;
    int limit = 0;  // the most a player may hold
    std::string description;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("type", type);
        v("enabled", enabled);
        v("name", name);
        v("effect_value_1", effect_value_1);
        v("limit", limit);
        v("description", description);
    }
};
