#pragma once
// One collection item the player (or a friend) owns (collection_list,
// friend_collection_list).
#include "game/data/store/ServerData.h"

#include <string>

class CollectionListData : public ServerData {
public:
    int user_id = 0;
    int collection_unique_id = 0;  // the MasterCollection id
    int kind = 0;                  // a CollectionKind: 1 badge, 2 treasure
    int new_flag = 0;
    std::string insert_date;
    std::string update_date;
    bool is_set = false;  // the badge is worn on the profile

    template <class V>
    void Fields(V& v) {
        v("user_id", user_id);
        v("collection_unique_id", collection_unique_id);
        v("kind", kind);
        v("new_flag", new_flag);
        v("insert_date", insert_date);
        v("update_date", update_date);
        v("is_set", is_set);
    }
};
