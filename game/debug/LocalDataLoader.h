#pragma once
// The offline data source of the Local server type: fills the data store with a fixed
// set of sample records so that the island opens with no request sent. Also carries
// debug switches that the store's questions read. Sits on the data store's object.
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>

class PuzzleFinish;

class LocalDataLoader : public engine::Behaviour {
public:
    // The kind of event taken as the current one on DebugServer and Beta (10 big,
    // 20 small, 30 middle; a LumoraProject::EventType). Kept as a number so the scene
    // and the debug menu can set it like any other field.
    int EventTypeDebug = 10;
    // Every tutorial counts as finished, on every server type. Our builds play the
    // tutorials; the debug menu turns this on.
    bool IsSkipTutorial = false;
    bool IsTestStampBonus = false;
    // Position (from 1) of today's entry in the test stamp login bonus.
    int NumberGetStampBonus = 1;
    // Seed of the sample data's random values; 0 takes them from the game's shared
    // random source (Helper), seeded from the setting randomSeed when there is one.
    std::uint32_t RandomSeed = 0;

    // Stores the sample records with SetData / SetDataList (no events), in an order
    // where later records read earlier ones: the event list copies the event details,
    // the ranking the user, the present count the presents.
    void Load();

    // The finish answer of a puzzle played without the server: three currency rewards
    // and empty cat and next-stage records, new on every call.
    static std::shared_ptr<PuzzleFinish> GetTestPuzzleFinish();
    // The finish record of a publisher-event stage: empty cat and next-stage records, no
    // rewards, every number 0 (such plays are not reported to the server).
    static std::shared_ptr<PuzzleFinish> GetOrvaneEventPuzzleFinish();

    // Stores a one-card list of LoginBonusStampData: a seven-day stamp card whose entry
    // at NumberGetStampBonus is today's (status 1), earlier days received (2), later
    // ones waiting (0).
    void SetTestStampBonusData();
    // That card as the server would send it.
    static nlohmann::ordered_json TestStampBonusCard(int numberGetStampBonus);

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
