/*
 * Checks rounding to whole numbers with halves going to the even neighbour, for floats and
 * doubles, then the integer versions, which clamp what does not fit and turn NaN into 0.
 */
#include "engine/text/Rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine::text {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {
        {0.5, 0},    {1.5, 2},   {2.5, 2},         {3.5, 4},          {-0.5, -0.0},
        {-1.5, -2},  {-2.5, -2}, {2.4999999, 2},   {2.5000001, 3},    {-2.5000001, -3},
        {7, 7},      {0.0, 0},   {4503599627370497.0, 4503599627370497.0},  // above 2^52: already whole
    };
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(RoundHalfEven(value), rounded) << value;
        // -0.0 equals 0.0 in a comparison, so the sign of a result such as that of -0.5 needs its
        // own check.
        EXPECT_EQ(std::signbit(RoundHalfEven(value)), std::signbit(rounded)) << value;
    }
    EXPECT_EQ(RoundHalfEven(24.5f), 24.0f);
    EXPECT_EQ(RoundHalfEven(25.5f), 26.0f);
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Rounding, PercentagesComputedInSinglePrecision) {
    // Whole percents from hundredths, as the bonus and discount code computes them.
    const std::pair<int, int> cases[] = {{50, 0}, {150, 2}, {250, 2}, {350, 4}, {2450, 24}, {2550, 26}, {-150, -2}};
    for (const auto& [hundredths, percent] : cases) {
        // The product must be rounded to float: 2550 * 0.01f is then exactly 25.5 and gives 26,
        // while in double it stays just below 25.5 and would give 25.
        const float rate = static_cast<float>(hundredths) * 0.01f;
        EXPECT_EQ(RoundToInt(rate), percent) << hundredths;
    }
}

TEST(Rounding, IntegerResultsSaturate) {
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(RoundToInt(-3e9f), INT_MIN);
    // This float is exactly INT_MIN, the lowest value that fits without clamping.
    EXPECT_EQ(RoundToInt(-2147483648.0f), INT_MIN);
    EXPECT_EQ(RoundToInt64(1e19), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(RoundToInt64(-1e19), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(RoundToInt64(1234567890123.5), 1234567890124);
}

}  // namespace
}  // namespace engine::text
