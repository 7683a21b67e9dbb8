#pragma once
// The game's bridge to the story engine. It loads the engine's template ("UI/ADVRoot"),
// picks a story's scenario for the hero's sex, fills the engine's name parameters and
// volumes, rewrites scenario rows as they are imported (costumes, still pictures in
// animation-off mode), serves the engine's files from the asset loader, turns the
// scenarios' custom messages into map actions, and at the end restores the island and
// reports the end once.
//
// Scenarios reach the game only through the custom message ("ADVManager",
// "ReceiveCustomMessage"); it is the one entry of the engine's table.
#include "engine/core/Component.h"
#include "engine/vn/ScenarioRow.h"
#include "game/island/ADVOverParam.h"
#include "game/island/ADVParam.h"
#include "game/island/IStoryCamera.h"
#include "game/island/IStoryCharacters.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::vn {
class AdvEngine;
class AdvEngineStarter;
}  // namespace engine::vn

class ADVManager : public engine::Behaviour {
public:
    using OnADVCallDel = std::function<void(ADVParam para)>;
    using OnADVOverDel = std::function<void(ADVOverParam para)>;

    static constexpr const char* ROOT_PATH = "UI/ADVRoot";
    static constexpr const char* STARTER_NAME = "AdvEngine Starter";
    // The custom message every map-action row sends.
    static constexpr const char* MESSAGE_TARGET = "ADVManager";
    static constexpr const char* MESSAGE_OPERATION = "ReceiveCustomMessage";

    engine::Ref<engine::GameObject> utageObj;
    bool isPlay = false;
    engine::Ref<engine::vn::AdvEngineStarter> advEngine;
    OnADVOverDel onADVOver;
    OnADVCallDel onADVCall;
    ADVOverParam overPara;
    bool isFirstPlay = true;
    // Set by the island scene driver; none in the loading scene.
    std::shared_ptr<IStoryCharacters> charaManager;
    std::shared_ptr<IStoryCamera> cameraController;
    bool isAniOffMode = false;

    void Init();
    void PlayADV(int storyID, const std::string& storyName, int category, OnADVCallDel onADVCall,
                 OnADVOverDel onADVOver, bool isFirstPlay);
    void PlayDirectly(const std::string& storyName, OnADVCallDel onADVCall, OnADVOverDel onADVOver);
    static void StoryIDToStartPara(int storyID, std::string& storyName, int& category);
    void ReceiveCustomMessage(const std::shared_ptr<engine::vn::AdvCustomMessageCommand>& command);
    void ClearAll();

    void CheckAdvCommand(engine::vn::ScenarioRow& row) const;
    static void CharaCostume_CheckAdvCommand(engine::vn::ScenarioRow& row);
    void AniOffMode_CheckAdvCommand(engine::vn::ScenarioRow& row) const;
    static bool IsCharaName(const std::string& str);
    static int GetCatIDFromAdvName(const std::string& charaName);

    // The engine of the loaded template; null when none is loaded.
    engine::vn::AdvEngine* Engine() const;
    // The engine parameters of an island play (names) and the volumes.
    void SetParameters() const;
    void SetVolumes() const;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("isFirstPlay", isFirstPlay);
    }

private:
    void Play(const std::string& storyName);
    void LoadAdvEngine();
    void OnADVOver();
    // The callback, taken out so it runs at most once per play.
    OnADVOverDel TakeOverCallback();
    bool islandPlay_ = false;
};
