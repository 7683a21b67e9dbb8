#pragma once
// Receives the clip events "OnCallbackEnd" and "OnCallbackPieceDelete" on templates that
// have no other receiver for them, so that those clips raise no error.
#include "engine/core/Component.h"

class AniEvent : public engine::Behaviour {
public:
    void OnCallbackEnd() {}
    void OnCallbackPieceDelete() {}
    static void Methods(auto& m) {
        m("OnCallbackEnd", &AniEvent::OnCallbackEnd);
        m("OnCallbackPieceDelete", &AniEvent::OnCallbackPieceDelete);
    }
};
