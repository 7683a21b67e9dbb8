#pragma once
// Rounding to whole numbers with halves going to the even neighbour, the rule the
// game's bonus and discount arithmetic uses (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
#include <cstdint>

namespace engine::text {

double RoundHalfEven(double value);
float RoundHalfEven(float value);
// The rounded value as an integer; NaN gives 0 and values past the type's range
// give its nearest end.
int RoundToInt(float value);
std::int64_t RoundToInt64(double value);

}  // namespace engine::text
