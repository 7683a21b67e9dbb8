#pragma once
// The loading scene's driver: fits the camera, then opens the loading window behind a
// black screen and fades in. A new player's first download runs under the opening story,
// played by the scene's own story player; the scene leaves only once the story is over.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/util/CameraSetting.h"

#include <string>

class ADVManager;

class LoadingManager : public engine::Behaviour {
public:
    engine::Ref<CameraSetting> cameraSetting;
    // The camera to fit; the main camera when not set.
    engine::Ref<engine::Camera> mainCamera;
    // The story player, made when the opening story starts.
    engine::Ref<ADVManager> adv;
    bool isPlayingStory = false;
    // The opening story was seen to its end while this run loaded: the island reports
    // it without playing it a second time.
    static inline bool OpeningStorySeen = false;

    // The loading scene's driver; null in any other scene.
    static LoadingManager* Instance();
    // The download pass has begun: a player whose opening is still pending watches the
    // opening story meanwhile.
    void OnDownloadStart();
    // Runs next at once, or when the story playing now has ended.
    void AfterStory(NoParameterDel next);
    // "boy_" or "girl_" by the hero's sex, then "Opening_Story".
    static std::string OpeningStoryName();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("cameraSetting", cameraSetting);
        v("mainCamera", mainCamera);
    }

private:
    void OnStoryOver();
    NoParameterDel afterStory_;
};
