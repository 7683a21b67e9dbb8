/*
 * Connects a display element to the texture the character camera draws into. Awake picks the path
 * by the current scene, loads the texture and hands it to the first target found, so a raw image
 * takes precedence over a mesh renderer.
 */
#include "game/island/dress/Live2DTexLoader.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "game/framework/boot/SceneSwitch.h"

LUMORA_REGISTER(Live2DTexLoader);

const char* Live2DTexLoader::TexturePathForScene() {
    SceneSwitch* sw = SceneSwitch::Instance();
    return sw && sw->NowScene() == SceneSwitch::SceneID::Puzzle ? "RenderTextures/Live2DTex_puzzle"
                                                                 : "RenderTextures/Live2DTex_map";
}

void Live2DTexLoader::Awake() {
    auto tex = engine::Resources::Load<engine::RenderTexture>(TexturePathForScene());
    // Without the texture the element keeps what it already shows.
    if (!tex) return;
    if (auto* raw = GetComponent<engine::RawImage>()) {
        raw->texture = tex;
        return;
    }
    if (auto* mr = GetComponent<engine::MeshRenderer>())
        if (engine::Material* m = mr->material()) m->SetMainTexture(tex);
}
