#pragma once
// The piece a colour bomb reaches, shown in the bomb's colour and kind while its line
// flies in.
#include "engine/render/SpriteRenderer.h"
#include "game/framework/fx/EffectBase.h"
#include "game/puzzle/PieceColor.h"
#include "game/puzzle/PieceType.h"

#include <string>

class ColorBombPieceEffect : public EffectBase {
public:
    engine::Ref<engine::SpriteRenderer> sprite;

    // A cross bomb, a wrapping bomb or a plain piece of that colour.
    void SetPieceType(PieceColor color, PieceType pt);
    // "Images/Pieces/Puzzle_Block03_Red01" and the like; "" for a colour without sprites.
    static std::string SpritePath(PieceColor color, PieceType pt);

    template <class V>
    void Fields(V& v) {
        EffectBase::Fields(v);
        v("sprite", sprite);
    }
};
