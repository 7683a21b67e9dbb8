#pragma once
// Effect sounds of puzzle moments that the shared sound list has no name for yet. The
// clips are made by soundgen under the same ids ("Sound/SE/se_" + id).
#include "game/framework/fx/SoundManager.h"

namespace PuzzleSE {
inline constexpr SE ReadyGo = static_cast<SE>(101);
inline constexpr SE LastBonusCutin = static_cast<SE>(102);
inline constexpr SE BombCreate = static_cast<SE>(103);
inline constexpr SE CatJumpIn = static_cast<SE>(104);
inline constexpr SE LastBonusBombChange = static_cast<SE>(105);

inline void Play(SE se, bool forcePlay) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(se, forcePlay);
}
}  // namespace PuzzleSE
