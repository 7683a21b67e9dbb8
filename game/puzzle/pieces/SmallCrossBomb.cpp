/*
 * Shows a glow while the bomb stands and, on deletion, blasts the four side neighbours before the
 * base class finishes the delete.
 */
#include "game/puzzle/pieces/SmallCrossBomb.h"

#include "game/framework/fx/EffectBase.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle_view/effects/PuzzleFx.h"

LUMORA_REGISTER(SmallCrossBomb);

std::string SmallCrossBomb::SpritePath(::PieceColor color) const { return BlockSpritePath("07", color); }

void SmallCrossBomb::OnCreateEvent() {
    deleteList.clear();
    cbpe = PuzzleFx::Play(EffectManager::Name::ColorBombGenerate, WorldPos());
    BombPieceBase::OnCreateEvent();
}

void SmallCrossBomb::OnDeleteEvent(bool isPlayDeleteEffect) {
    using V = engine::Vector2;
    const V i = Index;
    deleteList = {i + V(1, 0), i + V(-1, 0), i + V(0, 1), i + V(0, -1)};
    // The loop walks a copy, so a change to deleteList during a blast cannot upset it.
    const std::vector<V> cells = deleteList;
    for (V c : cells) BlastCell(c);
    PuzzleFx::Play(EffectManager::Name::GimmickPieceRemove, WorldPos());
    Hide(true);
    // The glow may already be gone, hence the check.
    if (EffectBase* e = cbpe.get()) e->StopImmediately();
    cbpe = nullptr;
    BombPieceBase::OnDeleteEvent(isPlayDeleteEffect);
}
