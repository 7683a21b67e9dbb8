#pragma once
// A cat's description (id, name, how it is got, profile). Only the offline data source
// makes these; nothing reads the list.
#include "game/data/store/ServerData.h"

#include <string>

enum class GetWays : int { NONE = 0, MISSION = 1, STORE = 2 };

class CatData : public ServerData {
public:
    int id = 0;
    std::string name;
    int method = 0;  // GetWays; kept as the number the server sends
    std::string profile;

    GetWays Method() const { return static_cast<GetWays>(method); }

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("method", method);
        v("profile", profile);
    }
};
