#pragma once
// One collectible. Its texts may hold cat-name placeholders and "\n" line breaks.
#include "game/data/store/ServerData.h"

#include <string>

enum class CollectionKind : int { None = 0, Batch = 1, Treasure = 2 };

class MasterCollection : public ServerData {
public:
    int id = 0;
    int kind = 0;
    int collection_id = 0;  // picture number within its kind
    std::string name;
    std::string description;
    std::string condition;
    int flag_display = 0;  // 1: listed while not obtained
    int copyright_id = 0;

    CollectionKind Kind() const { return static_cast<CollectionKind>(kind); }

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("kind", kind);
        v("collection_id", collection_id);
        v("name", name);
        v("description", description);
        v("condition", condition);
        v("flag_display", flag_display);
        v("copyright_id", copyright_id);
    }
};
