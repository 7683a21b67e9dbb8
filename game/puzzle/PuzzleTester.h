#pragma once
// The puzzle scene's test switches (a scene component; absent in normal plays). Outside
// debug builds every switch the live game reads is held at its neutral value, so a stray
// tester in a scene cannot change a real play.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/puzzle/Item.h"

class NewPuzzleStageDatas;

class PuzzleTester : public engine::Behaviour {
public:
    static PuzzleTester* Instance() { return instance_.get(); }
    static void ClearInstance() { instance_.Reset(); }

    float ScoreMul = 1;
    bool IsFreeReplace = false;
    bool IsUseTestSkillData = false;
    bool IsUseTestEnemySkillData = false;
    NewPuzzleStageDatas* AllStageDatas = nullptr;
    bool IsUseTestItem = false;
    LumoraProject::Item TestItemID = LumoraProject::Item::ColorBombDeploy;
    LumoraProject::Item TestItemID1 = LumoraProject::Item::LineBombDeploy;
    LumoraProject::Item TestItemID2 = LumoraProject::Item::SkillGaugeMax;
    bool IsShowStatueTest = false;
    ::SmallEventType SmallEventType = ::SmallEventType::None;
    bool IsHardMode = true;

    // Becomes the live tester; outside debug builds the switches go neutral.
    void Init();
    // Debug builds honour the switches; release builds never do.
    static constexpr bool SwitchesAllowed() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }
    void Neutralise();

    void Awake() override;
    void OnDestroy() override {
        if (instance_.get() == this) instance_.Reset();
    }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("ScoreMul", ScoreMul);
        v("IsFreeReplace", IsFreeReplace);
        v("IsUseTestItem", IsUseTestItem);
        v("IsShowStatueTest", IsShowStatueTest);
        v("SmallEventType", SmallEventType);
        v("IsHardMode", IsHardMode);
    }

private:
    static inline engine::Ref<PuzzleTester> instance_;
};
