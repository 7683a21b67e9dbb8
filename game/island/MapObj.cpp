/*
 * Runs a placed object's life on the island: Init caches its sprites, skin and animator, and the
 * appear, tap and removal paths draw on them. Init must therefore come before the others. The
 * animator is off while idle, and the tap handler uses its enabled flag as a busy test.
 */
#include "game/island/MapObj.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/util/THelper.h"
#include "game/island/Area.h"

LUMORA_REGISTER(MapObj);

void MapObj::Init(std::shared_ptr<MasterMapobject> mmo) {
    MData = std::move(mmo);
    // With _aniTime at 0 or less no animator is looked up here, and the later paths skip their
    // animation when _Animator is empty.
    if (_aniTime > 0) {
        _Animator = GetComponentInChildren<engine::Animator>(true);
        if (_Animator) _Animator->SetEnabled(false);
    }
    allSprite.clear();
    skin.Reset();
    for (engine::SpriteRenderer* s : THelper::GetAllComponents<engine::SpriteRenderer>(this)) {
        allSprite.emplace_back(s);
        if (!skin && s->gameObject()->name == "skin") skin = s->gameObject();
    }
}

engine::Vector3 MapObj::EffectPos() const {
    if (engine::GameObject* s = skin.get()) return s->transform()->position();
    return transform()->position();
}

void MapObj::PlayEffect(Name name, engine::Vector3 at) const {
    if (name == Name::None) return;
    EffectManager* em = EffectManager::Instance.get();
    if (!em) return;
    EffectBase* fx = em->PlayAndGet(name, at);
    // Effect templates stand in their own plane; on the island they must face the camera
    // that looks down on the ground.
    if (fx)
        if (engine::Camera* cam = engine::Camera::main()) fx->transform()->SetRotation(cam->transform()->rotation());
}

void MapObj::PlayAnimation(const char* state, float seconds) {
    engine::Animator* a = _Animator.get();
    if (!a) return;
    a->SetEnabled(true);
    a->Play(state, 0, 0);
    // The object may be destroyed before the timer fires, so the callback holds a Ref and checks
    // it instead of a raw pointer.
    engine::Ref<engine::Animator> ref(a);
    AutoTimer::Instance()->AddDelay(seconds, [ref] {
        if (engine::Animator* an = ref.get()) an->SetEnabled(false);
    });
}

void MapObj::PlayAppearEffect() {
    PlayEffect(AppearEffect, EffectPos());
    if (_Animator) PlayAnimation("Appear", _aniTime);
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::SE_010, true);
}

void MapObj::DeleteObj() {
    PlayEffect(DisappearEffect, EffectPos());
    // PlayAnimation is bypassed because its timer would switch the animator off; here the object
    // is destroyed after _destroytime instead.
    if (engine::Animator* a = _Animator.get()) {
        a->SetEnabled(true);
        a->Play("Disappear", 0, 0);
    }
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::SE_010, true);
    engine::Object::Destroy(gameObject(), _destroytime);
}

// A null area clears the reference but leaves the sprites in their last colour.
void MapObj::SetStatusByAreaStatus(::Area* a) {
    area = a;
    if (!a) return;
    const engine::Color c = a->GetColor();
    for (auto& s : allSprite)
        if (s) s->color = c;
}

bool MapObj::IsPointerOverUI() {
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return false;
    for (int id = -1; id <= 5; ++id)
        if (es->IsPointerOverGameObject(id)) return true;
    return false;
}

void MapObj::OnMouseUpAsButton() {
    if (IsPointerOverUI()) return;
    if (::Area* a = area.get()) {
        if (a->NowStatus == ::Area::Status::NextArea || a->NowStatus == ::Area::Status::Far) return;
    }
    // Listeners may add or remove listeners; run the ones present now.
    std::vector<OnClickDel> listeners = OnClickEvent;
    for (auto& l : listeners)
        if (l) l(this);
    engine::Animator* an = _Animator.get();
    // An enabled animator means a state is still playing: a second tap then reaches the listeners
    // but does not restart the effect or animation. Without an animator the click effect is
    // skipped too.
    if (!an || an->enabled()) return;
    PlayEffect(ClickEffect, transform()->position());
    PlayAnimation("Click", _clickaniTime);
}
