#pragma once
// The colour bomb: swapped with a coloured piece it clears that colour; it matches nothing
// and line blasts and skills do not set it off.
#include "game/puzzle/pieces/BombPieceBase.h"

class ColorBomb : public BombPieceBase {
public:
    bool IsCanMatch() const override { return false; }
    bool IsCanDamage(DamgeSource ds) const override;
    std::string SpritePath(::PieceColor color) const override;
    const char* ClassName() const override { return "ColorBomb"; }
};
