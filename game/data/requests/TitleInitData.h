#pragma once
// The answer of title_init.
#include "game/data/store/ServerData.h"

#include <string>

class TitleInitData : public ServerData {
public:
    // Put in front of every relative picture path the server sends.
    std::string image_path_root;
    int max_main_stage_id = 0;

    template <class V>
    void Fields(V& v) {
        v("image_path_root", image_path_root);
        v("max_main_stage_id", max_main_stage_id);
    }
};
