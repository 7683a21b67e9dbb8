#pragma once
// The server's list of pending tutorials.
#include "game/data/store/ServerData.h"

#include <vector>

class TutorialStatusData : public ServerData {
public:
    std::vector<int> status;
    template <class V>
    void Fields(V& v) {
        v("status", status);
    }
};
