#pragma once
// The puzzle scene's driver: turns what the island handed over into a loaded stage, a
// background, a prepared effect pool, the heads-up display and a live board, then steps
// the board once per frame; at tear-down it clears every per-scene cache.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>

namespace engine {
class Camera;
}
class EffectManager;
class PuzzleBaseSetting;
class PuzzleDataManager;
class PuzzlePanel;
class PuzzleStageData;
class PuzzleUIManager;

class PuzzleManager : public engine::Behaviour {
public:
    engine::Ref<PuzzlePanel> puzzlePanel;
    int TestStageID = 1;
    engine::Ref<engine::Camera> puzzleCamera;
    bool isInit = false;
    bool myIsOrvaneEvent = false;
    engine::Ref<PuzzleUIManager> uiManager;
    engine::Ref<PuzzleBaseSetting> setting;
    engine::Ref<EffectManager> effectManager;
    engine::Ref<PuzzleDataManager> puzzleDataManager;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::shared_ptr<PuzzleStageData> LoadStageData();
    void LoadBG();
    void PrepareEffectCasheObject(int catID);
    static void CreateTestHardModeData(int stageID);
    static bool IsCheckTutorial();
    static bool IsItemTutorialEnd();
    // The stage currently played (null before the start sequence has chosen it).
    const std::shared_ptr<PuzzleStageData>& StageData() const { return stageData_; }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("puzzlePanel", puzzlePanel);
        v("TestStageID", TestStageID);
        v("puzzleCamera", puzzleCamera);
        v("uiManager", uiManager);
        v("setting", setting);
        v("effectManager", effectManager);
        v("puzzleDataManager", puzzleDataManager);
    }

private:
    engine::Routine StartSequence();
    void OnFirstFadeOver();
    // A stage that cannot be played: a notice and the way back to the island.
    void FailToIsland(const std::string& why);
    std::shared_ptr<PuzzleStageData> stageData_;
    bool driving_ = false;
};
