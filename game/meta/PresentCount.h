#pragma once
// The number of waiting presents; built by the client from the int that present_count answers.
#include "game/data/store/ServerData.h"

class PresentCount : public ServerData {
public:
    int count = 0;

    template <class V>
    void Fields(V& v) {
        v("count", count);
    }
};
