#pragma once
// Forwards a tap on its image to another object as the by-name message "OnClick" (the
// spotlight guide's full-screen tap catcher points it at the guide).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"

class ImageClick : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> Obj;

    void OnPointerClick(engine::PointerEventData& e) override;

    template <class V>
    void Fields(V& v) {
        engine::Behaviour::Fields(v);
        v("Obj", Obj);
    }
};
