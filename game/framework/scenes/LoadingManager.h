#pragma once
// The loading scene's driver: fits the camera, then opens the loading window behind a
// black screen and fades in.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "game/framework/util/CameraSetting.h"

class LoadingManager : public engine::Behaviour {
public:
    engine::Ref<CameraSetting> cameraSetting;
    // The camera to fit; the main camera when not set.
    engine::Ref<engine::Camera> mainCamera;

    void Awake() override;
    void Start() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("cameraSetting", cameraSetting);
        v("mainCamera", mainCamera);
    }
};
