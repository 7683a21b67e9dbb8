#pragma once
// One rights notice shown with cats, costumes and collectibles.
#include "game/data/store/ServerData.h"

#include <string>

class MasterCopyright : public ServerData {
public:
    int id = 0;
    std::string contents;
    std::string description;

    // The notice of that id; empty for 0, for an unloaded table and for a missing row.
    static std::string GetCopyright(int id);

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("contents", contents);
        v("description", description);
    }
};
