#pragma once
// The one scene-change service: every change goes through the release scene.
#include "engine/core/Routine.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/boot/SingletonDontDestroyMonoBehaviour.h"
#include "platform/remoteconfig/RemoteConfig.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

class SceneSwitch : public SingletonDontDestroyMonoBehaviour<SceneSwitch> {
public:
    enum class SceneID : int32_t { None = 0, Puzzle = 1, Map = 2, Title = 3, Loading = 4, StageTest = 5 };
    static std::string_view SceneName(SceneID id);
    static std::optional<SceneID> SceneFromName(std::string_view name);

    SceneID nextSceneID = SceneID::Map;
    bool isSceneChanging = false;
    int32_t myAdsCounter = -1;
    // Written by the remote-config completion, which may run off the main thread.
    std::atomic<int32_t> ADS_COUNT{5};

    SceneID NowScene() const { return nextSceneID; }
    void ChangeScene(SceneID sceneID, NoParameterDel onChangeOver);
    // Starts a remote-configuration fetch (each scene driver calls it when its scene starts).
    void Init();
    void Initialize() override;
    void SetFps();
    void FetchComplete(const platform::FetchTask& fetchTask);

private:
    engine::Routine OnChangeScene(NoParameterDel onChangeOver);
};
