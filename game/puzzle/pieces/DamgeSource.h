#pragma once
// The kind of a hit on a piece, and each piece's own source for the damage rule.
#include <cstdint>

enum class DamgeSource : int32_t {
    Normal = 0,
    None = 1,
    Macthing = 2,
    NextPieceMacthing = 3,
    Bomb = 4,
    Skill = 5,
    NextPieceDelete = 6,
    DestoryKey = 7,
};

inline const char* DamgeSourceName(DamgeSource d) {
    switch (d) {
        case DamgeSource::Normal: return "Normal";
        case DamgeSource::None: return "None";
        case DamgeSource::Macthing: return "Macthing";
        case DamgeSource::NextPieceMacthing: return "NextPieceMacthing";
        case DamgeSource::Bomb: return "Bomb";
        case DamgeSource::Skill: return "Skill";
        case DamgeSource::NextPieceDelete: return "NextPieceDelete";
        case DamgeSource::DestoryKey: return "DestoryKey";
    }
    return "Unknown";
}
