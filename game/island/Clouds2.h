#pragma once
// The cloud layer over the island: hidden until Init, then each frame it hands the
// camera's zoom to the cloud material ("_Aphla" = (size - minF) / (maxF - minF), set only
// when it changes), so the clouds show as the player zooms out.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

#include <memory>

class Clouds2 : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> _camera;
    float minF = 0;
    float maxF = 1;
    std::shared_ptr<engine::Material> mat;
    float last = -99;

    // The alpha for a zoom. Equal ends give a step at minF instead of a division by zero.
    static float AlphaFor(float orthographicSize, float minF, float maxF);

    void Init(engine::Camera* camera);
    void Awake() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("minF", minF);
        v("maxF", maxF);
        v("mat", mat);
    }
};
