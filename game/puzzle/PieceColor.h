#pragma once
// The colour of a normal piece. Stage codes name them purple, yellow, pink, green, blue
// and red in this order.
#include <cstdint>

enum class PieceColor : int32_t {
    Color01 = 1,
    Color02 = 2,
    Color03 = 3,
    Color04 = 4,
    Color05 = 5,
    Color06 = 6,
    None = 99,
};

inline const char* PieceColorName(PieceColor c) {
    switch (c) {
        case PieceColor::Color01: return "Color01";
        case PieceColor::Color02: return "Color02";
        case PieceColor::Color03: return "Color03";
        case PieceColor::Color04: return "Color04";
        case PieceColor::Color05: return "Color05";
        case PieceColor::Color06: return "Color06";
        case PieceColor::None: return "None";
    }
    return "Unknown";
}
