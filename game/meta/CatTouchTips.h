#pragma once
// The tip bubble over a cat tapped on the island, inside the heads-up display: the
// cat's name and level and whether one of its stories can be read, with a button that
// opens the take-along window. It follows the cat for two seconds, then hides.
//
// Template: the component on the bubble's object (inactive until shown); `text` and
// `button` are children; the bubble's animator plays "CatTouchTips_hide" when hiding.
#include "engine/anim/Animator.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Character;

class CatTouchTips : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> button;
    engine::Ref<Character> cat;
    engine::Ref<engine::Camera> mapCamera;
    engine::Vector3 screenOffset{0, 150, 0};
    float _time = 0;
    float _maxTime = 2;
    static constexpr float HIDE_SECONDS = 0.4f;

    void Init();
    void Show(Character* chara);
    void Hide();
    void OnClickTakeCatPopup();
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("text", text);
        v("button", button);
        v("screenOffset", screenOffset);
    }
    static void Methods(auto& m) { m("OnClickTakeCatPopup", &CatTouchTips::OnClickTakeCatPopup); }

private:
    engine::Ref<engine::Animator> _animator;
    int autoID = 0;
};
