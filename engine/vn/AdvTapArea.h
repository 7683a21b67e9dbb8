#pragma once
// The full-screen area under the message box that takes the player's taps for the story
// engine above it.
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::vn {

class AdvEngine;

class AdvTapArea : public Behaviour, public IPointerClickHandler {
public:
    Ref<AdvEngine> advEngine;

    void Awake() override;
    void OnPointerClick(PointerEventData& e) override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("advEngine", advEngine);
    }
};

}  // namespace engine::vn
