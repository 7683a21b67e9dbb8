#pragma once
// Puts its UI image's material back on the engine's default UI shader.
#include "engine/core/Component.h"

class SetDefMat : public engine::Behaviour {
public:
    static constexpr const char* SHADER = "UI/Default";
    void Awake() override;
};
