/*
 * Turns deletions into sounds by a step counter: OnPieceDelete plays the current step and restarts
 * the pause timer, and Update sets the counter back when that timer runs out.
 */
#include "game/puzzle_view/effects/ComboSEPlayer.h"

#include "engine/core/Time.h"
#include "game/framework/fx/SoundManager.h"

void ComboSEPlayer::OnPieceDelete() {
    const auto now = static_cast<float>(engine::Time::timeSinceLevelLoad());
    // Deletions 0.004 s apart make one sound and one step. The negative start value lets the first
    // deletion through.
    if (lastDeleteTime >= 0 && now - lastDeleteTime <= minTime) return;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SoundOfStep(now_combo), false);
    _resetTime = _resetMaxTime;
    ++now_combo;
    lastDeleteTime = now;
}

SE ComboSEPlayer::SoundOfStep(int step) {
    static constexpr SE kSteps[] = {SE::PieceDelete, SE::PieceDelete_Comb1, SE::PieceDelete_Comb2,
                                    SE::PieceDelete_Comb3, SE::PieceDelete_Comb4, SE::PieceDelete_Comb5};
    return kSteps[step < 0 ? 0 : step < 5 ? step : 5];
}

void ComboSEPlayer::Update(float deltaTime) {
    if (_resetTime < 0) return;
    _resetTime -= deltaTime;
    if (_resetTime < 0) {
        _resetTime = 0;
        now_combo = 0;
    }
}
