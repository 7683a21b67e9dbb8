#pragma once
// A bomb that clears a plus of radius 2 around it at once. Swapped with another cross bomb
// both go off; with a wrapping bomb it clears three rows and three columns, step by step.
#include "engine/core/Routine.h"
#include "game/puzzle/pieces/BombPieceBase.h"

#include <vector>

class CrossBomb : public BombPieceBase {
public:
    std::vector<std::vector<engine::Vector2>> deleteList;

    const char* ClassName() const override { return "CrossBomb"; }
    std::string SpritePath(::PieceColor color) const override;
    void OnCreateEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    void CheckBombSynthesize(BasePiece2* otherPiece) override;
    void SetDeleteList();

private:
    engine::Routine DeleteProgress(int life);
};
