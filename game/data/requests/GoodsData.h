#pragma once
// A sale item of the offline data source; nothing reads it.
#include "game/data/store/ServerData.h"

class GoodsData : public ServerData {
public:
    int kind = 0;
    int id = 0;
    int prise = 0;

    template <class V>
    void Fields(V& v) {
        v("kind", kind);
        v("id", id);
        v("prise", prise);
    }
};
