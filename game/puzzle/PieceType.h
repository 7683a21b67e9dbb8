#pragma once
// The kind of a piece; each kind has its own class and template.
#include <cstdint>

enum class PieceType : int32_t {
    Normal = 0,
    Bomb_Stripe = 1,
    Bomb_Border = 2,
    Bomb_Wrapping = 3,
    Bomb_Color = 4,
    Bomb_SmallCross = 5,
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
