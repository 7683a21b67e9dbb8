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
