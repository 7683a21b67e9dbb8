#pragma once
// One server setting, a name and a text value; the rows become Config.
#include "game/data/store/ServerData.h"

#include <string>

class MasterServerConfig : public ServerData {
public:
    int id = 0;
    std::string name;
    std::string value;
    std::string comment;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("value", value);
        v("comment", comment);
    }
};
