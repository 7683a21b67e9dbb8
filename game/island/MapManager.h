#pragma once
// The island scene's driver, on the scene object "Map Camera" beside the island camera,
// its controller and the map clock. It builds the island in a fixed order once the data
// store is ready, runs the return step after a puzzle, hands over to the opening chain of
// the island's window manager, steps the camera and the map clock each frame, and
// releases the scene's caches when the scene ends. It also starts the stories played on
// the island.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"
#include "game/meta/MapUIManager.h"

#include <memory>
#include <string>
#include <vector>

class MapObjManager;
class CharaManager;
class MapStoryFlow;
class StoryFinishData;

namespace MapControl {
class MapCameraController;
}

class MapManager : public engine::Behaviour {
public:
    using MethodsOnMap = MapUIManager::MethodsOnMap;

    static constexpr const char* LIVE2D_DISPLAY = "Live2DCharaManager";
    static constexpr const char* LIVE2D_DISPLAY_PATH = "Chara2D/Live2DDisplay_Map";

    engine::Ref<MapControl::MapCameraController> cameraController;
    engine::Ref<MapObjManager> mapObjManager;
    engine::Ref<CharaManager> charaManager;
    bool isInit = false;
    bool IsPlayTestADV = false;
    std::string TestADV_StoryID = "man_01_001";
    NoParameterDel onOpeningStoryEnd;
    engine::Color bgColor{0.31f, 0.71f, 0.85f, 1.0f};

    // The step the opening chain begins at for the island being opened: the first
    // tutorials, a plain start or the return from a puzzle (before its level-up tutorial
    // and guide, which decide themselves). Exposed for the tests of the hand-off.
    static MethodsOnMap ChainStartWithoutPuzzle();
    // The tutorial a won main stage reports on the way back, or None.
    static int BombTutorialFor(int lastStageID);
    // The value stored under "ServerDateTimeDay": the whole server date as yyyymmdd, so
    // that a start a month later on the same day of the month still counts as a new day.
    static int DayKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }

    // --- stories played on the island (carried out by the MapStoryFlow beside it) -------
    void PlayADV(int storyID);
    void ReplayADV(int storyID);
    void PlayTestADV(const std::string& storyName);
    void GetStoryReward(const std::vector<std::shared_ptr<StoryFinishData>>& rewards, NoParameterDel callback);
    NoParameterDel SetPlayCharaStory(int catID);
    void GetPresentListFromServer();
    void ShowGoAdventure();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("IsPlayTestADV", IsPlayTestADV);
        v("TestADV_StoryID", TestADV_StoryID);
        v("bgColor", bgColor);
    }

private:
    engine::Routine StartRoutine();
    engine::Routine OnBackFromPuzzle();
    void PlayOpeningStroy(NoParameterDel onEnd);
    void OnOpeningStoryOver();
    void OnMapInitOver();
    void CheckDayChange();
    void BeginChain(MethodsOnMap step);
    void ChainAfterPuzzle();
    void OpenGuideHowToPlay(NoParameterDel callback);
    // Reports a tutorial's progress; next runs once the answer was handled, and also
    // when the report failed (the request layer has told the player), so the island
    // does not stay waiting.
    void ReportTutorial(int tutorialID, NoParameterDel next);
    // The story flow on this object; logged when missing.
    MapStoryFlow* Flow();
    // Hands the story player and the story flow the island's camera, map objects,
    // characters and opening chain.
    void WireStories();
    engine::Ref<MapStoryFlow> storyFlow;
    MapUIManager* UI() const;
};
