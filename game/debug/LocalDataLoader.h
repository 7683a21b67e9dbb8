#pragma once
// The offline data source of the Local server type: fills the data store with a fixed
// set of sample records so that the island opens with no request sent. Also carries
// debug switches that the store's questions read. Sits on the data store's object.
#include "engine/core/Component.h"

#include <cstdint>

class LocalDataLoader : public engine::Behaviour {
public:
    // The kind of event taken as the current one on DebugServer and Beta (10 big,
    // 20 small, 30 middle).
    int EventTypeDebug = 10;
    // Every tutorial counts as finished. Our builds play the tutorials.
    bool IsSkipTutorial = false;
    bool IsTestStampBonus = false;
    int NumberGetStampBonus = 1;
    // Seed of the sample player's random values; 0 draws a fresh one each run.
    std::uint32_t RandomSeed = 0;

    // Stores the sample records with SetData / SetDataList (no events).
    void Load();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("EventTypeDebug", EventTypeDebug);
        v("IsSkipTutorial", IsSkipTutorial);
        v("IsTestStampBonus", IsTestStampBonus);
        v("NumberGetStampBonus", NumberGetStampBonus);
        v("RandomSeed", RandomSeed);
    }
};
