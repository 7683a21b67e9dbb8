/*
 * Shows one reusable effect where the pointer or finger is released. Awake makes the single
 * instance and keeps it hidden; Update moves it to the release point, by a rule that depends on
 * the current scene, and replays it from the start.
 */
#include "game/framework/fx/TapEffectController.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/framework/fx/EffectBase.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/util/THelper.h"

LUMORA_REGISTER(TapEffectController);

void TapEffectController::Awake() {
    // A template set on the component wins over the default resource.
    if (!myRef_Effect) myRef_Effect = engine::Resources::Load<engine::Prefab>(DEFAULT_EFFECT);
    if (!myRef_Effect) return;
    engine::GameObject* go = engine::Instantiate(myRef_Effect, transform(), false);
    if (!go) return;
    go->transform()->SetLocalPosition(engine::Vector3(0));
    go->transform()->SetLocalScale(engine::Vector3(1));
    go->SetActive(false);
    effect = go;
}

void TapEffectController::Update() {
    engine::GameObject* go = effect.get();
    if (!go || !engine::Input::GetMouseButtonUp(0)) return;
    // Hidden while it moves, so a tap during the previous effect cuts that one short.
    go->SetActive(false);
    SceneSwitch::SceneID scene = SceneSwitch::IsExist() ? SceneSwitch::Instance()->NowScene() : SceneSwitch::SceneID::None;
    engine::Transform* t = go->transform();
    switch (scene) {
        case SceneSwitch::SceneID::Map: {
            if (!uiCamera && !uiCameraLookedUp_) {
                // Set before the search, so a scene without this camera is searched once, not on
                // every tap.
                uiCameraLookedUp_ = true;
                if (engine::GameObject* cam = engine::GameObject::Find("UICamera"))
                    uiCamera = cam->GetComponent<engine::Camera>();
            }
            // The point lies on the ground plane y = 0. Without the camera the effect replays at
            // its last position.
            if (engine::Camera* cam = uiCamera.get()) {
                t->SetPosition(THelper::GetMouseWorldPos(cam, engine::Plane({0, 1, 0}, engine::Vector3(0))));
                t->SetRotation(engine::Quaternion(1, 0, 0, 0));
            }
            break;
        }
        case SceneSwitch::SceneID::Title:
        case SceneSwitch::SceneID::Loading:
            // These scenes use the upright plane z = 0.
            t->SetPosition(THelper::GetMouseWorldPos(engine::Plane({0, 0, -1}, engine::Vector3(0))));
            t->SetRotation(engine::Quaternion(1, 0, 0, 0));
            break;
        default: break;
    }
    go->SetActive(true);
    EffectBase::RestartParticles(go);
}
