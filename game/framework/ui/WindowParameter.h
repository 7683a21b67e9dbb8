#pragma once
// The arguments every window is opened with: whether it animates, and the two close
// callbacks. Each window class takes its own subclass.
#include "game/framework/boot/Delegates.h"

#include <concepts>

class WindowParameter {
public:
    WindowParameter() = default;
    explicit WindowParameter(NoParameterDel onCloseAniEnd) : OnCloseAniEnd(std::move(onCloseAniEnd)) {}
    // Only a real bool picks this one (a lambda would convert to bool as well).
    template <class B>
        requires std::same_as<B, bool>
    explicit WindowParameter(B isPlayAnime) : IsPlayOpenCloseAnime(isPlayAnime) {}
    virtual ~WindowParameter() = default;

    bool IsPlayOpenCloseAnime = true;
    // Runs when closing starts, before the close animation.
    NoParameterDel OnClose;
    // Runs after the window is gone.
    NoParameterDel OnCloseAniEnd;
};
