#pragma once
// The object layer character models are drawn on: only the character cameras (culling
// mask kMask) see it, so a model never shows up in a scene's main view.
namespace engine {
class GameObject;
}

namespace engine::chara2d {

constexpr int kLayer = 8;
constexpr int kMask = 1 << kLayer;
constexpr const char* kLayerName = "Live2D";

// Puts the object and everything below it on the layer.
void SetLayerRecursively(GameObject* go, int layer);

}  // namespace engine::chara2d
