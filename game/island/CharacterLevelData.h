#pragma once
// A level and the experience it needs, kept beside the cat records.
#include <string>

class CharacterLevelData {
public:
    CharacterLevelData();
    std::string Description;
    int Level = 0;
    int NeedExp = 0;

    template <class V>
    void Fields(V& v) {
        v("Description", Description);
        v("Level", Level);
        v("NeedExp", NeedExp);
    }
};
