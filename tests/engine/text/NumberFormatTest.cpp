#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine::text {
namespace {

struct IntCase {
    std::int64_t value;
    const char* format;
    const char* text;
};

TEST(NumberFormat, Integers) {
    const IntCase cases[] = {
        // zero padding; the sign stays in front of the zeros
        {5, "D2", "05"},
        {-5, "D2", "-05"},
        {0, "D2", "00"},
        {123, "D2", "123"},
        {7, "D3", "007"},
        {-7, "d3", "-007"},
        {42, "D4", "0042"},
        {12006079, "D12", "000012006079"},
        {123456789012345, "D12", "123456789012345"},
        {0, "D", "0"},
        {std::numeric_limits<std::int64_t>::min(), "D", "-9223372036854775808"},
        // thousands separators
        {0, "#,0", "0"},
        {999, "#,0", "999"},
        {1000, "#,0", "1,000"},
        {-1000, "#,0", "-1,000"},
        {1234567, "#,0", "1,234,567"},
        {-1234567, "#,0", "-1,234,567"},
        {15000, "0,#", "15,000"},
        {0, "0,#", "00"},  // the leftmost "0" makes both positions digits
        {5, "0,#", "05"},
        {1234567, "N0", "1,234,567"},
        {-1234567, "N0", "-1,234,567"},
        {-1234, "N2", "-1,234.00"},
        // other standard and custom forms
        {5, "F2", "5.00"},
        {-5, "F0", "-5"},
        {12345, "G3", "1.23E+04"},
        {12345, "E2", "1.23E+004"},
        {12345, "", "12345"},
        {5, "000", "005"},
        {-5, "#;(#)", "(5)"},
        {0, "#;(#);zero", "zero"},
        {1234567, "#,##0,", "1,235"},  // a comma before the point divides by 1000
        {7, "'x'0\\#", "x7#"},
        {3, "0回", "3回"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatInteger(c.value, c.format), c.text) << c.value << " " << c.format;
    }
    EXPECT_EQ(FormatUnsigned(std::numeric_limits<std::uint64_t>::max(), "#,0"), "18,446,744,073,709,551,615");
}

struct DoubleCase {
    double value;
    const char* format;
    const char* text;
};

TEST(NumberFormat, FixedAndGroupedDoublesRoundTheExactValueHalfAwayFromZero) {
    const DoubleCase cases[] = {
        {12.5, "F2", "12.50"},
        {0.0, "F2", "0.00"},
        {-1.5, "F2", "-1.50"},
        {3.14159, "F", "3.14"},  // two decimals when none are given
        {0.1, "F4", "0.1000"},
        {1.0 / 3, "F3", "0.333"},
        {1e20, "F0", "100000000000000000000"},
        // exact binary halves go away from zero
        {0.125, "F2", "0.13"},
        {-0.125, "F2", "-0.13"},
        {0.5, "F0", "1"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        // not halves at all once the binary value is seen
        {2.675, "F2", "2.67"},    // 2.67499999...
        {1.005, "F2", "1.00"},    // 1.00499999...
        {99.995, "F2", "100.00"}, // 99.99500000000000455...
        {-0.001, "F2", "-0.00"},
        {1234.5678, "N2", "1,234.57"},
        {-1234567.891, "N0", "-1,234,568"},
        {1000, "N", "1,000.00"},
        {-0.5, "N0", "-1"},
        // custom patterns round to 15 digits first, then at their own position
        {1234.5, "#,0", "1,235"},
        {0.125, "0.##", "0.13"},
        {12.5, "0.##", "12.5"},
        {1, "0.##", "1"},
        {0, "0.##", "0"},
        {33.3333, "0.##", "33.33"},
        {0.256, "0.0%", "25.6%"},
        {0.1 + 0.2, "0.#################", "0.3"},  // 0.30000000000000004 has 17 digits
        // scientific and general
        {12345.678, "E3", "1.235E+004"},
        {0, "E", "0.000000E+000"},
        {-1.5, "e2", "-1.50e+000"},
        {123.456, "G2", "1.2E+02"},
        {0.000012345, "G3", "1.23E-05"},
        {1234.5, "G5", "1234.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDouble(c.value, c.format), c.text) << c.value << " " << c.format;
    }
}

TEST(NumberFormat, FloatsUseTheirOwnValueAndDigits) {
    struct Case {
        float value;
        const char* format;
        const char* text;
    } cases[] = {
        {12.5f, "F2", "12.50"},   // the loading percentage, "12.50MB"
        {100.0f, "F2", "100.00"},
        {2.675f, "F2", "2.67"},   // 2.67499995...
        {0.125f, "F2", "0.13"},
        {59.99999f, "F2", "60.00"},
        {0.1f, "F4", "0.1000"},
        {12.345679f, "0.##", "12.35"},  // seven digits, then two decimals
        {0.125f, "0.##", "0.13"},
        {0.1f, "0.##########", "0.1"},  // 0.100000001... has more than seven digits
        {1.1f, "", "1.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.value, c.format), c.text) << c.value << " " << c.format;
    }
}

TEST(NumberFormat, DefaultTextIsTheShortestRoundTrip) {
    const std::pair<double, const char*> doubles[] = {
        {0.1, "0.1"},
        {1.0, "1"},
        {-1.5, "-1.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789012.0, "123456789012"},
        {1e14, "100000000000000"},
        // fixed notation up to 17 digits before the point, the most a round trip needs
        {1e16, "10000000000000000"},
        {1e17, "1E+17"},
        {1e20, "1E+20"},
        {1.2345678901234568e20, "1.2345678901234568E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& [value, text] : doubles) EXPECT_EQ(DoubleText(value), text) << text;

    const std::pair<float, const char*> floats[] = {
        {0.1f, "0.1"},
        {12.345f, "12.345"},  // a scene time in a request token
        {1.0f / 3, "0.33333334"},
        {16777216.0f, "16777216"},
        {1e8f, "100000000"},  // nine digits for a float
        {1e9f, "1E+09"},
        {1e-5f, "1E-05"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {-0.0f, "-0"},
    };
    for (const auto& [value, text] : floats) EXPECT_EQ(FloatText(value), text) << text;
    // Non-finite values print their symbol whatever the format.
    EXPECT_EQ(FormatDouble(std::numeric_limits<double>::infinity(), "F2"), "Infinity");
}

TEST(NumberFormat, RefusesFormatsThatDoNotSuitTheType) {
    EXPECT_FALSE(FormatDouble(1.5, "D2"));
    EXPECT_FALSE(FormatFloat(1.5f, "D"));
    EXPECT_FALSE(FormatInteger(5, "R"));
    EXPECT_FALSE(FormatInteger(5, "K"));
    EXPECT_FALSE(FormatInteger(5, "F5000"));
    EXPECT_EQ(FormatDouble(1.5, "R"), "1.5");
}

}  // namespace
}  // namespace engine::text
