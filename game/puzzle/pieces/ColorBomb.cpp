#include "game/puzzle/pieces/ColorBomb.h"

#include "game/puzzle/pieces/PieceDamageRule.h"

LUMORA_REGISTER(ColorBomb);

bool ColorBomb::IsCanDamage(DamgeSource ds) const {
    return ds != DamgeSource::Bomb && ds != DamgeSource::Skill && BasePiece2::IsCanDamage(ds);
}

std::string ColorBomb::SpritePath(::PieceColor) const { return "Images/Pieces/Puzzle_Block02_ColorBomb01"; }
