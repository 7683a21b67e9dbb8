#pragma once
// Bomb making with colour bombs, never on a piece held by a small rock.
#include "game/puzzle_view/skills/SkillLineBombCreate.h"

class SkillColorBombCreate : public SkillLineBombCreate {
public:
    using SkillLineBombCreate::SkillLineBombCreate;

protected:
    PieceRefs Select(int count) override { return GetRandomCanDestroyNotBeCatchedNormalPieces(count, piecePool()); }
    PieceType Kind() const override { return PieceType::Bomb_Color; }
};
