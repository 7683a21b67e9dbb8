/*
 * Holds one row of tracking keys and hands each field, with its column name, to whatever visitor
 * reads or fills it.
 */
#pragma once
// Tracking keys; kept, nobody reads them.
#include "game/data/store/ServerData.h"

#include <string>

class MasterAdjustTrack : public ServerData {
public:
    int puzzle = 0;
    int stage = 0;
    std::string event_id;

    template <class V>
    void Fields(V& v) {
        v("puzzle", puzzle);
        v("stage", stage);
        v("event_id", event_id);
    }
};
