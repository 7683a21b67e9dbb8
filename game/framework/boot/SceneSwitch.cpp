/*
 * Changes scenes in two steps: ChangeScene stores the target in nextSceneID and loads the
 * ResourceRelease scene, whose component later reads nextSceneID and loads the target.
 * isSceneChanging turns away further requests until the first step is done. Apart from that, Init
 * starts a remote-config fetch, and FetchComplete turns the result into the advert interval that
 * ChangeScene compares with its counter.
 */
#include "game/framework/boot/SceneSwitch.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/data/store/DataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/OrvaneResManager.h"

#include <array>
#include <charconv>

LUMORA_REGISTER(SceneSwitch);

namespace {
// Indexed by the value of SceneID, so the order must match the enum: SceneID::Map is 2 and finds
// "Map".
constexpr std::array<std::string_view, 6> kSceneNames = {"None", "Puzzle", "Map", "Title", "Loading", "StageTest"};
}

std::string_view SceneSwitch::SceneName(SceneID id) {
    // A negative id becomes a huge size_t, so the one bound check below also catches it and gives
    // an empty name.
    auto i = static_cast<size_t>(id);
    return i < kSceneNames.size() ? kSceneNames[i] : std::string_view{};
}

std::optional<SceneSwitch::SceneID> SceneSwitch::SceneFromName(std::string_view name) {
    // "None" names no scene.
    for (size_t i = 1; i < kSceneNames.size(); ++i)
        if (kSceneNames[i] == name) return static_cast<SceneID>(i);
    return std::nullopt;
}

void SceneSwitch::Initialize() {
    SingletonDontDestroyMonoBehaviour<SceneSwitch>::Initialize();
    // The scene already running becomes nextSceneID, so NowScene is right before any ChangeScene.
    // An unknown name leaves the default, Map, and thus 30 frames per second.
    const std::string& active = engine::SceneManager::GetActiveScene().name;
    if (auto id = SceneFromName(active)) nextSceneID = *id;
    else engine::Log::Error("unknown scene ... " + active);
    SetFps();
}

void SceneSwitch::SetFps() { engine::Application::SetTargetFrameRate(nextSceneID == SceneID::Puzzle ? 60 : 30); }

void SceneSwitch::ChangeScene(SceneID sceneID, NoParameterDel onChangeOver) {
    // A request made during a change is dropped whole: its onChangeOver is never run.
    if (isSceneChanging) return;
    if (sceneID == SceneID::Map) {
        DataManager* dm = DataManager::Instance();
        if (dm && dm->IsFirstTutorial() == KindTutorial::None) {
            // The counter starts at -1, so with an interval of 5 the first five changes to Map
            // bring it to 4 and the sixth shows an advert. It restarts at 0, so the next advert
            // comes after five more. It restarts even when there is no AdsManager.
            myAdsCounter += 1;
            if (myAdsCounter >= ADS_COUNT.load()) {
                if (AdsManager::instance) AdsManager::instance->ShowInterstitial();
                myAdsCounter = 0;
            }
        }
    }
    isSceneChanging = true;
    // Must be set before the coroutine starts, because the release scene and SetFps both read it.
    nextSceneID = sceneID;
    engine::Log::Infof("ChangeScene -> {}", SceneName(sceneID));
    SetFps();
    StartCoroutine(OnChangeScene(std::move(onChangeOver)));
}

engine::Routine SceneSwitch::OnChangeScene(NoParameterDel onChangeOver) {
    co_await engine::SceneManager::LoadSceneAsync("ResourceRelease", engine::LoadSceneMode::Single);
    // Cleared before the callback, so that onChangeOver may itself call ChangeScene. At this point
    // the release scene is loaded, not yet the target.
    isSceneChanging = false;
    if (onChangeOver) onChangeOver();
    SetFps();
}

void SceneSwitch::Init() {
    OrvaneResManager* orvane = OrvaneResManager::instance();
    if (!orvane || !orvane->isSDKStarted.load()) return;
    // The fetch can finish after this component is gone; the Ref then yields null and the result
    // is ignored.
    engine::Ref<SceneSwitch> self(this);
    platform::RemoteConfig::FetchAsync(0, [self](const platform::FetchTask& task) {
        if (SceneSwitch* s = self.get()) s->FetchComplete(task);
    });
}

void SceneSwitch::FetchComplete(const platform::FetchTask& fetchTask) {
    if (fetchTask.IsCanceled) engine::Log::Info("Fetch canceled.");
    else if (fetchTask.IsFaulted) engine::Log::Info("Fetch encountered an error.");
    else if (fetchTask.IsCompleted) engine::Log::Info("Fetch completed successfully!");

    // The task state above is only logged; what gets applied depends on the status held here.
    const auto& info = platform::RemoteConfig::Info();
    switch (info.LastFetchStatus) {
        case platform::LastFetchStatus::Success: {
            platform::RemoteConfig::ActivateFetched();
            engine::Log::Info("Remote data loaded and ready (last fetch time " + info.FetchTime + ").");
            // Each key is applied on its own: a bad advert interval must not keep the
            // transfer switch from being read.
            std::string text = platform::RemoteConfig::GetString("INTERTITIAL_COUNT");
            int32_t value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text must be a number: "7" is stored, while "7s" stops at the "s" and is
            // rejected. A rejected value leaves the current interval in force.
            if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) ADS_COUNT.store(value);
            else engine::Log::Warning("INTERTITIAL_COUNT is not a decimal integer: '" + text + "'");
            if (OrvaneResManager* orvane = OrvaneResManager::instance())
                orvane->myIsDataTransfer.store(platform::RemoteConfig::GetBool("DATA_TRANSFER_ENABLE"));
            break;
        }
        case platform::LastFetchStatus::Failure:
            if (info.LastFetchFailureReason == platform::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + info.ThrottledEndTime);
            else if (info.LastFetchFailureReason == platform::FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case platform::LastFetchStatus::Pending: engine::Log::Info("Latest Fetch call still pending."); break;
    }
}
