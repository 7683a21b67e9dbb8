/*
 * Builds the animated cats of story scenes and ties them to the story engine through two hooks.
 * The engine's request for a key goes through Make, which turns it into a template path and
 * creates two separate objects: a picture in the canvas, and a rig with model and camera out in
 * the world, joined by one render texture. The component on the picture remembers the rig, so the
 * loaded hook can find the model to dress and OnDestroy can remove what the picture does not own
 * as a child.
 */
#include "game/island/dress/StoryCharaModel.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/chara2d/CharaLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/Format.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/vn/AdvCharacterLayer.h"
#include "game/island/ADVManager.h"
#include "game/island/dress/CharaDressedManager.h"
#include "game/island/dress/Live2DCharaManager.h"

#include <charconv>

LUMORA_REGISTER(StoryCharaModel);

namespace {

// Far from the island, the board and the display of the scene; one slot per model.
constexpr float kRigX = 9000;
constexpr float kRigSpacing = 50;
// Counts the models made so far and is not lowered when one goes; Make wraps it to 64 places.
int g_slot = 0;

// The costume number of a key "catNNN_CC", or 0.
int CostumeOf(const std::string& key) {
    // "cat001_05" gives 5, while "cat001" and "cat001_5x" give 0, because the whole rest after the
    // first underscore must be a number.
    const size_t us = key.find('_');
    if (us == std::string::npos) return 0;
    const std::string rest = key.substr(us + 1);
    int n = 0;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    return ec == std::errc() && p == rest.data() + rest.size() ? n : 0;
}

}  // namespace

void StoryCharaModel::Install() {
    engine::vn::AdvCharacterLayer::ModelProvider = [](const std::string& key, engine::Transform* parent) {
        return Make(key, parent);
    };
    engine::vn::AdvCharacterLayer::OnModelLoaded = [](const std::string& key, engine::GameObject* picture) {
        auto* view = picture ? picture->GetComponent<StoryCharaModel>() : nullptr;
        // The dress parameters sit on the model, not on the picture that shows it, so the model is
        // passed on when there is one; a still picture is passed as it is.
        engine::GameObject* shown = view && view->model ? view->model.get() : picture;
        if (CharaDressedManager* dress = engine::FindObjectOfType<CharaDressedManager>())
            dress->OnADVLive2DObjLoad(key, shown);
    };
}

void StoryCharaModel::Uninstall() {
    engine::vn::AdvCharacterLayer::ModelProvider = nullptr;
    engine::vn::AdvCharacterLayer::OnModelLoaded = nullptr;
}

std::string StoryCharaModel::TemplatePath(const std::string& key) {
    if (engine::vn::AdvCharacterLayer::IsStillKey(key)) return {};
    const int id = ADVManager::GetCatIDFromAdvName(key);
    if (id < 1) return {};
    // Used when no display is running or its table lacks the cat; id 1 gives cat_001.
    std::string path = engine::text::Format("Chara2D/Prefabs/cat_{0:D3}", id);
    if (Live2DCharaManager* display = Live2DCharaManager::Instance())
        if (auto row = display->GetCharaData(std::to_string(id)); row && row->ID == std::to_string(id))
            path = row->PrefabPath;
    const int costume = CostumeOf(key);
    if (costume > 0) path += engine::text::Format("_{0:D2}", costume);
    return path;
}

engine::GameObject* StoryCharaModel::Make(const std::string& key, engine::Transform* parent) {
    const std::string path = TemplatePath(key);
    if (path.empty()) return nullptr;
    auto tpl = engine::Resources::Load<engine::Prefab>(path);
    if (!tpl) {
        engine::Log::Warning("StoryCharaModel : no model " + path + " for " + key);
        return nullptr;
    }
    // The picture in the story's canvas.
    engine::GameObject* picture = engine::GameObject::Create(key);
    if (parent) picture->layer = parent->gameObject()->layer;
    // The transform is swapped before parenting, so that the parent receives the rect transform
    // the layout below works on.
    auto* rt = picture->ReplaceTransform<engine::RectTransform>();
    picture->transform()->SetParent(parent, false);
    rt->SetAnchorMin({0.5f, 0});
    rt->SetAnchorMax({0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({VIEW_WIDTH, VIEW_HEIGHT});
    // The height follows the picture's proportions so the cat is not stretched: 512 * 420 / 360
    // gives 597 after truncation.
    auto texture = engine::RenderTexture::Create(TEXTURE_SIZE, static_cast<int>(TEXTURE_SIZE * VIEW_HEIGHT / VIEW_WIDTH),
                                                 "StoryChara_" + key);
    auto* image = picture->AddComponent<engine::RawImage>();
    image->texture = texture;
    image->raycastTarget = false;

    // The model and its camera, on the character layer the main views do not see.
    engine::GameObject* rig = engine::GameObject::Create(key + " (story model)");
    // Places run from x 9000 to 12150 in steps of 50, which keeps neighbouring models out of each
    // other's camera. The 65th model takes the first place again.
    rig->transform()->SetPosition({kRigX + kRigSpacing * static_cast<float>(g_slot++ % 64), 0, 0});
    engine::GameObject* model = engine::Instantiate(*tpl, rig->transform());
    if (model) model->transform()->SetLocalPosition({0, 0, 2});
    engine::GameObject* camObj = engine::GameObject::Create("Story Chara Camera");
    camObj->transform()->SetParent(rig->transform(), false);
    camObj->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 2;
    // The camera stands at z -10 and the model at z 2, so the 12 units between them lie well
    // inside the clip range.
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 50;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    // Zero alpha leaves the texture clear around the cat, so the story's background shows through.
    cam->backgroundColor = engine::Color(0, 0, 0, 0);
    cam->depth = -50;
    cam->cullingMask = engine::chara2d::kMask;
    cam->targetTexture = texture;
    // Comes after model and camera are attached, because it walks the children; a model outside
    // this layer would be missed by the camera's mask.
    engine::chara2d::SetLayerRecursively(rig, engine::chara2d::kLayer);

    auto* view = picture->AddComponent<StoryCharaModel>();
    view->rig = rig;
    view->model = model;
    return picture;
}

void StoryCharaModel::OnDestroy() {
    // The rig has no parent in the canvas, so it would stay in the world after the picture is
    // gone. Destroying it takes the model and camera along.
    if (engine::GameObject* r = rig.get()) engine::Object::Destroy(r);
}
