#include "engine/text/Rounding.h"

#include <cmath>
#include <limits>

namespace engine::text {
namespace {

template <class F>
F HalfEven(F value) {
    if (!std::isfinite(value)) return value;
    const F whole = std::floor(value);
    const F fraction = value - whole;  // exact for binary floating point
    F rounded = whole;
    if (fraction > F(0.5) || (fraction == F(0.5) && std::fmod(whole, F(2)) != F(0))) rounded += F(1);
    // -0.4 rounds to -0, as the platform's own rounding does.
    return rounded == F(0) ? std::copysign(F(0), value) : rounded;
}

template <class I, class F>
I Clamped(F rounded) {
    if (std::isnan(rounded)) return 0;
    // The bounds are powers of two, so these comparisons are exact.
    if (rounded >= -static_cast<F>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::max();
    if (rounded < static_cast<F>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    return static_cast<I>(rounded);
}

}  // namespace

double RoundHalfEven(double value) { return HalfEven(value); }
float RoundHalfEven(float value) { return HalfEven(value); }
int RoundToInt(float value) { return Clamped<int>(HalfEven(value)); }
std::int64_t RoundToInt64(double value) { return Clamped<std::int64_t>(HalfEven(value)); }

}  // namespace engine::text
