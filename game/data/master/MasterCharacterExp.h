#pragma once
// One cat level: exp is the total experience at which level lv begins.
#include "game/data/store/ServerData.h"

class MasterCharacterExp : public ServerData {
public:
    int lv = 0;
    int exp = 0;

    // The exp of the first row of that level; 0 (logged) when the level has no row.
    static int GetMasterExpByLv(int lv);

    template <class V>
    void Fields(V& v) {
        v("lv", lv);
        v("exp", exp);
    }
};
