/*
 * Sets the small rock's picture and plays its break effect on every delete, even when
 * isPlayDeleteEffect is false; that flag only governs the base class's effect.
 */
#include "game/puzzle/pieces/SmallRockPiece.h"

#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/PuzzleFx.h"

LUMORA_REGISTER(SmallRockPiece);

void SmallRockPiece::OnCreateEvent() {
    SetMainSprite("Images/Pieces/Puzzle_SmallRock");
    SecondPieceBase::OnCreateEvent();
}

void SmallRockPiece::OnDeleteEvent(bool isPlayDeleteEffect) {
    PuzzleFx::Play(EffectManager::Name::BreakSamllRock, WorldPos());
    SecondPieceBase::OnDeleteEvent(isPlayDeleteEffect);
}
