#pragma once
// BigEventWindow: the event banner (set by the caller), current or past, locked or not.
#include "engine/render/Sprite.h"
#include <memory>
#include "game/framework/ui/WindowParameter.h"

class ToBigEventWindowPara : public WindowParameter {
public:
    enum class EventState : int { NowEvent = 0, PastEvent = 1 };
    ToBigEventWindowPara() = default;
    ToBigEventWindowPara(EventState type, bool isLock) : Type(type), IsLock(isLock) {}
    std::shared_ptr<engine::Sprite> Banner;
    EventState Type = EventState::NowEvent;
    bool IsLock = false;
};
