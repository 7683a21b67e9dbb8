#pragma once
// A line bomb that clears its row: two arms from its own cell, left and right, one cell
// further every step. Swapped with another line bomb it clears its row and column; with a
// wrapping or cross bomb, three rows and three columns.
#include "engine/core/Routine.h"
#include "game/puzzle/pieces/BombPieceBase.h"

#include <vector>

class BorderBomb : public BombPieceBase {
public:
    // The arms of the blast; each step takes the next cell of every arm.
    std::vector<std::vector<engine::Vector2>> deleteList;

    const char* ClassName() const override { return "BorderBomb"; }
    std::string SpritePath(::PieceColor color) const override;
    void OnCreateEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    void CheckBombSynthesize(BasePiece2* otherPiece) override;
    virtual void SetDeleteList();

protected:
    engine::Routine DeleteProgress(int life);
    // Takes and hits the first cell of an arm.
    void DeleteOnePiece(std::vector<engine::Vector2>& arm);
};
