#pragma once
// One collection badge the player holds (collection_list, friend_collection_list).
#include "game/data/store/ServerData.h"

class CollectionListData : public ServerData {
public:
    int collection_id = 0;
    int kind = 0;
    int status = 0;

    template <class V>
    void Fields(V& v) {
        v("collection_id", collection_id);
        v("kind", kind);
        v("status", status);
    }
};
