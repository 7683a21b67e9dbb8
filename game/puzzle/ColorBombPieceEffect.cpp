/*
 * Turns a colour and a piece type into a sprite path and puts the loaded sprite on the effect's
 * renderer. SetPieceType relies on SpritePath returning an empty path for a colour that ColorName
 * does not know.
 */
#include "game/puzzle/ColorBombPieceEffect.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

LUMORA_REGISTER(ColorBombPieceEffect);

namespace {
const char* ColorName(PieceColor color) {
    switch (color) {
        case PieceColor::Color01: return "Purple";
        case PieceColor::Color02: return "Yellow";
        case PieceColor::Color03: return "Pink";
        case PieceColor::Color04: return "Green";
        case PieceColor::Color05: return "Blue";
        case PieceColor::Color06: return "Red";
        default: return nullptr;
    }
}
}  // namespace

std::string ColorBombPieceEffect::SpritePath(PieceColor color, PieceType pt) {
    const char* c = ColorName(color);
    if (!c) return {};
    // Types other than these two bombs use block 01: Color06 gives Puzzle_Block04_Red01 as a
    // wrapping bomb and Puzzle_Block01_Red01 as a stripe bomb.
    const char* block = pt == PieceType::Bomb_Cross ? "03" : pt == PieceType::Bomb_Wrapping ? "04" : "01";
    return std::string("Images/Pieces/Puzzle_Block") + block + "_" + c + "01";
}

void ColorBombPieceEffect::SetPieceType(PieceColor color, PieceType pt) {
    if (!sprite) sprite = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    engine::SpriteRenderer* sr = sprite.get();
    if (!sr) return;
    std::string path = SpritePath(color, pt);
    // An empty path clears the sprite, so an effect used again does not keep its former colour.
    sr->sprite = path.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(path);
}
