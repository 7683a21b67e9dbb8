#pragma once
// A layout helper for cell backgrounds: copies of a background template placed beside the
// board's own background, at its scale.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

class PieceBGDynamicGenerator : public engine::Behaviour {
public:
    struct WarpSprite {
        std::shared_ptr<engine::Sprite> Sprite;
        engine::Color EffectColor = engine::Color::white();
        template <class V>
        void Fields(V& v) {
            v("Sprite", Sprite);
            v("EffectColor", EffectColor);
        }
    };

    engine::Ref<engine::GameObject> pieceBG;
    engine::Ref<engine::GameObject> warpInBG;
    engine::Ref<engine::GameObject> warpOutBG;
    std::vector<WarpSprite> warpSprites;

    // A copy of templ under pieceBG's parent, with pieceBG's scale, at localPos.
    engine::GameObject* CreateGameObject(engine::Vector3 localPos, engine::GameObject* templ);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("pieceBG", pieceBG);
        v("warpInBG", warpInBG);
        v("warpOutBG", warpOutBG);
        v("warpSprites", warpSprites);
    }
};
