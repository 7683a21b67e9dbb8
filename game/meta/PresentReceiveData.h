#pragma once
// The outcome for one present of a receive request (present_receive, present_receive_all).
#include "game/data/store/ServerData.h"

class PresentReceiveData : public ServerData {
public:
    int kind = 0;
    int id = 0;
    bool result = false;

    template <class V>
    void Fields(V& v) {
        v("kind", kind);
        v("id", id);
        v("result", result);
    }
};
