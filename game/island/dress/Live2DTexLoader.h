#pragma once
// On the element that shows the characters: puts the scene's character render texture
// ("RenderTextures/Live2DTex_puzzle" in the puzzle, "_map" elsewhere) into its raw
// image, else into its mesh renderer's material.
#include "engine/core/Component.h"

class Live2DTexLoader : public engine::Behaviour {
public:
    void Awake() override;
    static const char* TexturePathForScene();
};
