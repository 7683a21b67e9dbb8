/*
 * Keeps the move or time limit of a play and shows it in one of two texts. Init picks the limiter
 * and the text that goes with it, and the other calls pass through to that limiter. Before Init
 * there is none: changes are dropped and IsOver answers true.
 */
#include "game/puzzle_view/hud/LimitView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/puzzle/turn/LimitMoveCount.h"
#include "game/puzzle/turn/LimitTime.h"

LUMORA_REGISTER(LimitView);

// Defaulted here because the unique_ptr member needs the complete LimitMoveCount, which the header
// only declares.
LimitView::LimitView() = default;
LimitView::~LimitView() = default;

void LimitView::Init(int count, bool isTimeLimit) {
    if (isTimeLimit) {
        if (moveCountNum) moveCountNum->gameObject()->SetActive(false);
        if (timeText) timeText->gameObject()->SetActive(true);
        limiter = std::make_unique<LimitTime>(count, timeText.get());
    } else {
        if (timeText) timeText->gameObject()->SetActive(false);
        if (moveCountNum) moveCountNum->gameObject()->SetActive(true);
        limiter = std::make_unique<LimitMoveCount>(count, moveCountNum.get());
    }
}

bool LimitView::IsTimePuzzle() const { return dynamic_cast<LimitTime*>(limiter.get()) != nullptr; }
bool LimitView::IsOver() const { return !limiter || limiter->nowCount <= 0; }
int LimitView::GetRemainingMoveCount() const { return limiter ? limiter->nowCount : 0; }

void LimitView::Add(int count) {
    if (limiter) limiter->Add(count);
}

void LimitView::Sub(bool isNormalSub, int count) {
    if (limiter) limiter->Sub(isNormalSub, count);
}

void LimitView::Set(int count) {
    if (limiter) limiter->Set(count);
}

void LimitView::SetIsStopUIUpdate(bool stop) {
    if (limiter) limiter->SetIsStopUIUpdate(stop);
}

// With 8 left a time limit is in its last minute and a move limit is not; with 5 left both are.
bool LimitView::IsLastMinute(bool isTime, int count) {
    if (count == 0) return false;
    if (isTime && count <= 10) return true;
    return count < 6;
}

bool LimitView::IsLastMinute() const { return limiter && IsLastMinute(IsTimePuzzle(), limiter->nowCount); }

void LimitView::Update() {
    if (limiter) limiter->Update();
}
