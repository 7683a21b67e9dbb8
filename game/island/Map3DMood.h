#pragma once
// The badges above a cat on the island: taken into puzzles, and in a good mood. The cat's
// mood logic decides which shows.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Map3DMood : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> uiTakeBatch;
    engine::Ref<engine::GameObject> uiMood;

    void ShowTakeBatchi(bool isShow);
    void OnMoodBatchi(bool isShow);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("uiTakeBatch", uiTakeBatch);
        v("uiMood", uiMood);
    }
};
