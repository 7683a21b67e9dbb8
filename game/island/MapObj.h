#pragma once
// One object standing on the island (building, prop, decoration), placed from its master
// row. It shows its area's colour, plays "Appear" when a story places it and "Disappear"
// when one removes it, and answers a tap (press and release on its collider) with its
// listeners and the "Click" animation, unless its area is not yet open.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/master/MasterMapobject.h"
#include "game/framework/fx/EffectName.h"

#include <functional>
#include <memory>
#include <vector>

class Area;

class MapObj : public engine::Behaviour {
public:
    using OnClickDel = std::function<void(MapObj*)>;
    using Name = EffectManagerName;

    std::vector<OnClickDel> OnClickEvent;
    std::shared_ptr<MasterMapobject> MData;
    Name AppearEffect = Name::MapObjAppear_Normal;
    Name ClickEffect = Name::None;
    Name DisappearEffect = Name::MapObjAppear_Normal;
    engine::Ref<engine::Animator> _Animator;
    float _destroytime = 5;
    float _aniTime = 2;  // 0 or less: no animator handling
    engine::Ref<::Area> area;
    float _clickaniTime = 1;
    std::vector<engine::Ref<engine::SpriteRenderer>> allSprite;
    engine::Ref<engine::GameObject> skin;

    int ID() const { return MData ? MData->id : 0; }

    void Init(std::shared_ptr<MasterMapobject> mmo);
    void PlayAppearEffect();
    void DeleteObj();
    void SetStatusByAreaStatus(::Area* a);

    void OnMouseUpAsButton() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("AppearEffect", AppearEffect);
        v("ClickEffect", ClickEffect);
        v("DisappearEffect", DisappearEffect);
        v("_destroytime", _destroytime);
        v("_aniTime", _aniTime);
        v("_clickaniTime", _clickaniTime);
    }

private:
    engine::Vector3 EffectPos() const;
    void PlayEffect(Name name, engine::Vector3 at) const;
    // Plays a state with the animator switched on, and switches it off after seconds.
    void PlayAnimation(const char* state, float seconds);
    static bool IsPointerOverUI();
};
