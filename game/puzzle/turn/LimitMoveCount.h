/*
 * Holds a count with a replaceable display: subclasses override SetToUI, and the base changes the
 * count and then calls it.
 */
#pragma once
// The moves left, written into a text of the heads-up display.
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class LimitMoveCount {
public:
    LimitMoveCount(int count, engine::Text* spriteNumber);
    virtual ~LimitMoveCount() = default;

    // Upper bound for Add and Sub, not for Set; LimitTime raises it to 999.
    int maxCount = 99;
    int nowCount = 0;
    engine::Ref<engine::Text> spriteNumber;

    int RemainingMoveCount() const { return nowCount; }
    virtual void Add(int count);
    void Set(int count);
    virtual void Sub(bool isNormalSub, int count);
    virtual void Update() {}
    virtual void SetToUI(int count, bool isAni);
    void SetIsStopUIUpdate(bool stop);
    bool IsStopUIUpdate() const { return isStopUIUpdate; }

protected:
    bool isStopUIUpdate = false;
};
