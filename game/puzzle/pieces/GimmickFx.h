#pragma once
// What the gimmick pieces show: a pick-up flying from the piece to its counter on the
// heads-up display, and the number drawn on apples and cans.
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"
#include "game/puzzle_view/effects/FlyToUIEffect.h"

namespace engine {
class SpriteRenderer;
}
class BasePiece2;

class GimmickFx {
public:
    // onEnd runs when the pick-up lands; at once when the scene has no such effect, so a
    // counter held for the flight is never left held.
    static void FlyToUI(FlyToUIEffect::Type type, engine::Vector3 from, NoParameterDel onEnd = nullptr);
    // The renderer of the piece's child "num", or null.
    static engine::SpriteRenderer* NumberRenderer(BasePiece2& piece);
    // After a piece was raised or lowered: its number keeps its distance above the picture.
    static void KeepNumberAbove(BasePiece2& piece, int defaultNumberOrder, int defaultPictureOrder);
};
