#pragma once
// The next paid board shuffle on offer: its price and the count it stands for.
#include "game/data/store/ServerData.h"

namespace LumoraProject {

class Shuffle_Object {
public:
    class Obj {
    public:
        int obj_kind = 0;
        int obj_id = 0;
        int obj_value = 0;
        template <class V>
        void Fields(V& v) {
            v("obj_kind", obj_kind);
            v("obj_id", obj_id);
            v("obj_value", obj_value);
        }
    };

    Obj obj;
    // Sent back unchanged when the player buys this shuffle.
    int shuffle_count = 0;

    template <class V>
    void Fields(V& v) {
        v("obj", obj);
        v("shuffle_count", shuffle_count);
    }
};

}  // namespace LumoraProject
