#pragma once
// The news banners to pop up when the island opens, in the server's order; built by the
// client from the user_news_popup answer.
#include "game/data/store/ServerData.h"

#include <string>
#include <vector>

class UserNewsPopupData : public ServerData {
public:
    std::vector<std::string> NewsIDList;

    template <class V>
    void Fields(V& v) {
        v("NewsIDList", NewsIDList);
    }
};
