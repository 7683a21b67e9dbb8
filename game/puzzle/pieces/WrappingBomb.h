#pragma once
// A bomb that clears the 8 cells around it at once (24, a 5 x 5 square, when it fires a
// combination with another wrapping bomb). With 2 hit points it blasts on its first hit
// and again when it is hit once more after a fall.
#include "game/puzzle/pieces/BombPieceBase.h"

#include <vector>

class WrappingBomb : public BombPieceBase {
public:
    std::vector<engine::Vector2> deleteList;

    const char* ClassName() const override { return "WrappingBomb"; }
    std::string SpritePath(::PieceColor color) const override;
    void OnCreateEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    void OnDamgeEvent() override;
    void CheckBombSynthesize(BasePiece2* otherPiece) override;
    void SetDeleteList();
    static std::vector<engine::Vector2> GetWrappingXWrappingDeleteList(engine::Vector2 index);

private:
    void DeleteProgress();
};
