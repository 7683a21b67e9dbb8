#pragma once
// A button drawn by two images (its face and its highlight) that change together.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>

class ButtonController : public engine::Behaviour {
public:
    engine::Ref<engine::Image> myImg_Main;
    engine::Ref<engine::Image> myImg_Effect;

    void SetImage(const std::shared_ptr<engine::Sprite>& image);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("myImg_Main", myImg_Main);
        v("myImg_Effect", myImg_Effect);
    }
};
