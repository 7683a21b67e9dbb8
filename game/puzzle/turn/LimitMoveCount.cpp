/*
 * Keeps a move counter and rewrites its text after each change; Add and Sub clamp the result,
 * while Set stores its value as given.
 */
#include "game/puzzle/turn/LimitMoveCount.h"

#include "engine/ui/Text.h"

#include <algorithm>

LimitMoveCount::LimitMoveCount(int count, engine::Text* text) : nowCount(count), spriteNumber(text) {
    SetToUI(nowCount, false);
}

void LimitMoveCount::Add(int count) {
    if (count <= 0) return;
    // With maxCount 99, 97 plus 5 stops at 99.
    nowCount = std::clamp(nowCount + count, 0, maxCount);
    SetToUI(nowCount, true);
}

void LimitMoveCount::Set(int count) {
    nowCount = count;
    SetToUI(nowCount, false);
}

void LimitMoveCount::Sub(bool /*isNormalSub*/, int count) {
    nowCount = std::clamp(nowCount - count, 0, maxCount);
    SetToUI(nowCount, true);
}

void LimitMoveCount::SetToUI(int /*count*/, bool /*isAni*/) {
    if (isStopUIUpdate) return;
    if (engine::Text* t = spriteNumber.get()) t->text = std::to_string(nowCount);
}

void LimitMoveCount::SetIsStopUIUpdate(bool stop) {
    isStopUIUpdate = stop;
    // Changes made while updates were stopped reach the text here.
    if (!stop) SetToUI(nowCount, false);
}
