#pragma once
// Effect sounds of puzzle moments of our own. The clips are made by soundgen under the same
// ids ("Sound/SE/se_" + id).
#include "game/framework/fx/SoundManager.h"

namespace PuzzleSE {
inline constexpr SE ReadyGo = SE::ReadyGo;
inline constexpr SE LastBonusCutin = SE::LastBonusCutin;
inline constexpr SE BombCreate = SE::BombCreate;
inline constexpr SE CatJumpIn = SE::CatJumpIn;
inline constexpr SE LastBonusBombChange = SE::LastBonusBombChange;

inline void Play(SE se, bool forcePlay) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(se, forcePlay);
}
}  // namespace PuzzleSE
