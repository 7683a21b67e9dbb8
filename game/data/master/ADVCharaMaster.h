#pragma once
// Extra character keys of the story scenarios.
#include "game/data/store/ServerData.h"

#include <string>

class ADVCharaMaster : public ServerData {
public:
    std::string name;
    std::string param;

    // Whether a row's param is exactly that key; false while the table is not loaded.
    static bool IsChara(const std::string& param);

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("param", param);
    }
};
