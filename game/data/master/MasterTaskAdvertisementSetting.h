#pragma once
// One advert offer of the task screens; ids 1 and 2 have device-side counters.
#include "game/data/store/ServerData.h"

#include <string>

class MasterTaskAdvertisementSetting : public ServerData {
public:
    int id = 0;
    int advertise_id = 0;
    int max_view_count = 0;
    // Puzzles to play before the offer comes back.
    int view_span = 0;
    std::string description;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("advertise_id", advertise_id);
        v("max_view_count", max_view_count);
        v("view_span", view_span);
        v("description", description);
    }
};
