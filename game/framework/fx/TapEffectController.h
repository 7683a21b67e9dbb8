#pragma once
// Shows a touch effect where the player lifts a finger: on the island's ground plane
// through its UI camera, on the screen plane at the title and loading scenes.
#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

#include <memory>

class TapEffectController : public engine::Behaviour {
public:
    // Used when the scene sets no template of its own.
    static constexpr const char* DEFAULT_EFFECT = "effect/TapEffect";

    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::Camera> uiCamera;
    std::shared_ptr<engine::Prefab> myRef_Effect;

    void Awake() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("uiCamera", uiCamera);
        v("myRef_Effect", myRef_Effect);
    }

private:
    bool uiCameraLookedUp_ = false;
};
