#pragma once
// Feeds a mask material, each frame, with a marker's position ("_Cube") and its size
// ("_Range", the marker's local x scale).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

#include <memory>

class MapMaskMaker2 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> cube;
    std::shared_ptr<engine::Material> mat;

    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("cube", cube);
        v("mat", mat);
    }
};
