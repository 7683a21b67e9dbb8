/*
 * Carries the shuffle count, the next offer and a list of object triples, bound to their answer
 * keys by Fields.
 */
#pragma once
// The answer of puzzle_shuffle: the offer for the next paid shuffle.
#include "game/data/requests/Shuffle_Object.h"
#include "game/data/store/ServerData.h"

#include <memory>
#include <vector>

class Puzzle_Shuffle : public ServerData {
public:
    // Has the same three fields as Shuffle_Object::Obj but is a type of its own, so neither
    // converts to the other.
    class User_Obj {
    public:
        int obj_id = 0;
        int obj_kind = 0;
        int obj_value = 0;
        template <class V>
        void Fields(V& v) {
            v("obj_id", obj_id);
            v("obj_kind", obj_kind);
            v("obj_value", obj_value);
        }
    };

    int shuffle_count = 0;
    std::shared_ptr<LumoraProject::Shuffle_Object> shuffle_object;
    std::vector<User_Obj> user_obj;

    template <class V>
    void Fields(V& v) {
        v("shuffle_count", shuffle_count);
        v("shuffle_object", shuffle_object);
        v("user_obj", user_obj);
    }
};
