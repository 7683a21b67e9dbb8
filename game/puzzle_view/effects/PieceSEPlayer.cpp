/*
 * Limits how often three piece sounds play. Each has its own time stamp, so a fall sound never
 * silences a landing.
 */
#include "game/puzzle_view/effects/PieceSEPlayer.h"

#include "engine/core/Time.h"
#include "game/framework/fx/SoundManager.h"

namespace {
void PlayThrottled(SE se, float& last, float minTime) {
    const auto now = static_cast<float>(engine::Time::timeSinceLevelLoad());
    // A negative stamp means not played yet. With 0.006, a request 0.005 s after the last sound is
    // dropped and one after 0.007 s plays.
    if (last >= 0 && now - last <= minTime) return;
    last = now;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(se, false);
}
}  // namespace

void PieceSEPlayer::PlayPieceFallSE() { PlayThrottled(SE::PieceFall, lastPieceFallSETime, minTime); }
void PieceSEPlayer::PlayPieceFallOverSE() { PlayThrottled(SE::PieceFallOver, lastPieceFallOverSETime, minTime); }
void PieceSEPlayer::PlayAddSkillPointSE() { PlayThrottled(SE::AddSkillPoint, lastAddSkillPointSETime, minTime); }
