#pragma once
// Sits on the window's "content" object next to its animator and passes the end events
// of the "PopupOpen" and "PopupClose" clips on to the window.
#include "engine/core/Component.h"
#include "game/framework/boot/Delegates.h"

class WindowAniEvent : public engine::Behaviour {
public:
    NoParameterDel OnCloseAniEndEvent;
    NoParameterDel OnOpenAniEndEvent;

    void OnCloseAniEnd();
    void OnOpenAniEnd();

    static void Methods(auto& m) {
        m("OnCloseAniEnd", &WindowAniEvent::OnCloseAniEnd);
        m("OnOpenAniEnd", &WindowAniEvent::OnOpenAniEnd);
    }
};
