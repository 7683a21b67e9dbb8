#pragma once
// Sample bottle messages; only the first row is used.
#include "game/data/store/ServerData.h"

#include <string>
#include <vector>

class MasterBottleMessageSample : public ServerData {
public:
    std::vector<std::string> master_bottle_message_sample;

    template <class V>
    void Fields(V& v) {
        v("master_bottle_message_sample", master_bottle_message_sample);
    }
};
