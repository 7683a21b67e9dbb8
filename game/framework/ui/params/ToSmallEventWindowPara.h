#pragma once
// SmallEventWindow: the event banner (set by the caller) and what the window may do.
#include "engine/render/Sprite.h"
#include <memory>
#include "game/framework/ui/WindowParameter.h"
#include "game/meta/EventTypes.h"

class ToSmallEventWindowPara : public WindowParameter {
public:
    using CurrentEventState = ::CurrentEventState;
    explicit ToSmallEventWindowPara(CurrentEventState state) : State(state) {}
    std::shared_ptr<engine::Sprite> Banner;
    CurrentEventState State = CurrentEventState::Close;
};
