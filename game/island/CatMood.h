#pragma once
// The badge above a cat: the favourite taken into puzzles, else a good mood. The badge is a
// pooled effect that lives as the cat's child.
#include "game/island/IMoodChange.h"

class Map3DMood;

class CatMood : public IMoodChange {
public:
    static constexpr int GoodMood = 10;  // CatMoodKind Good

    engine::Ref<Map3DMood> mapMood;
    int chara_id = 1;

    void Init(int id);
    void ChangeMood() override;
};
