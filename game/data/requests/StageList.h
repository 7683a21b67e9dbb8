#pragma once
// A row of the stage_list answer, and the stage key every puzzle request carries.
#include "game/data/store/ServerData.h"

class StageList : public ServerData {
public:
    int category = 0;  // PuzzleCategory: 1 main, 2 cat, 3 event, 101 hard mode
    int event_id = 0;
    int stage_id = 0;
    int tareget_score = 0;

    template <class V>
    void Fields(V& v) {
        v("category", category);
        v("event_id", event_id);
        v("stage_id", stage_id);
        v("tareget_score", tareget_score);
    }
};
