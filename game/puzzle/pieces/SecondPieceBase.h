#pragma once
// An overlay: the second piece of a cell, lying over (or holding) its main piece.
#include "game/puzzle/pieces/BasePiece2.h"

class SecondPieceBase : public BasePiece2 {
public:
    bool IsSecondPiece() const override { return true; }
    // While a protecting overlay lies in the cell, hits stop at it.
    virtual bool IsCanProtectPiece() const { return false; }
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    const char* ClassName() const override { return "SecondPieceBase"; }

protected:
    // Charts and ground are hit only while their cell holds a main piece.
    bool CellHasMainPiece() const;
};
