/*
 * Gives each piece kind a fixed number and turns a kind into its name as text. The two lists are
 * kept by hand, so a new kind needs an entry in both.
 */
#pragma once
// The kind of a piece; each kind has its own class and template.
#include <cstdint>

// The values are written out, so moving an entry does not renumber it. A value-initialised
// PieceType is Normal, because that is 0.
enum class PieceType : int32_t {
    Normal = 0,
    Bomb_Stripe = 1,
    Bomb_Border = 2,
    Bomb_Wrapping = 3,
    Bomb_Color = 4,
    Bomb_SmallCross = 5,
    // Distinct from Bomb_SmallCross: ColorBombPieceEffect::SpritePath picks the cross sprite for
    // this kind alone.
    Bomb_Cross = 6,
    SpaceThrough = 7,
    SpaceNoThrough = 8,
    TreasureBox = 9,
    Chart = 10,
    Rock = 11,
    Apple = 12,
    SmallRock = 13,
    Key = 14,
    AppleBlue = 15,
    HPRecoveryPiece = 16,
    Ground = 17,
    Parterre = 18,
    BigRock = 19,
    AddScore = 20,
    Statue = 21,
    StatueCollaboration = 22,
};

// The names are string literals, valid for the whole run. With no default case, compilers that
// check enum switches can warn when a kind is left out.
inline const char* PieceTypeName(PieceType t) {
    switch (t) {
        case PieceType::Normal: return "Normal";
        case PieceType::Bomb_Stripe: return "Bomb_Stripe";
        case PieceType::Bomb_Border: return "Bomb_Border";
        case PieceType::Bomb_Wrapping: return "Bomb_Wrapping";
        case PieceType::Bomb_Color: return "Bomb_Color";
        case PieceType::Bomb_SmallCross: return "Bomb_SmallCross";
        case PieceType::Bomb_Cross: return "Bomb_Cross";
        case PieceType::SpaceThrough: return "SpaceThrough";
        case PieceType::SpaceNoThrough: return "SpaceNoThrough";
        case PieceType::TreasureBox: return "TreasureBox";
        case PieceType::Chart: return "Chart";
        case PieceType::Rock: return "Rock";
        case PieceType::Apple: return "Apple";
        case PieceType::SmallRock: return "SmallRock";
        case PieceType::Key: return "Key";
        case PieceType::AppleBlue: return "AppleBlue";
        case PieceType::HPRecoveryPiece: return "HPRecoveryPiece";
        case PieceType::Ground: return "Ground";
        case PieceType::Parterre: return "Parterre";
        case PieceType::BigRock: return "BigRock";
        case PieceType::AddScore: return "AddScore";
        case PieceType::Statue: return "Statue";
        case PieceType::StatueCollaboration: return "StatueCollaboration";
    }
    // Reached by a number cast to PieceType that has no entry, such as 23.
    return "Unknown";
}
