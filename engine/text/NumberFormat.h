#pragma once
// Numbers as text, with the format strings of the .NET runtime (invariant culture,
// .NET Core 3.0 and later):
//   standard  "D" "D2" "D12" (integers only), "F" "F0".."F4", "N" "N0", "E" "E3",
//             "G" "G5", "R" (floating point only), lower-case letters alike;
//   custom    "#,0" "0,#" "0.##" "000" "0,0.00" "#,0;(#,0);zero" with quoted text,
//             "\" escapes, "%" and scaling commas (no custom scientific notation).
// An empty format is the value's default text; for float and double that is the
// shortest text that reads back to the same value ("0.1", "1E+20", "1E-05"), in
// exponent form only past 17 integer digits (9 for a float) or below 0.0001.
//
// Rounding: the value's exact binary value is rounded on its decimal digits, halves
// away from zero, so 0.125 gives "0.13" with "F2" while 2.675 (really
// 2.67499999...) gives "2.67". Halves to even is asked for only where the game
// rounds numbers to integers, which Rounding.h does. Custom formats first round a
// double to 15 significant digits and a float to 7, as the runtime does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

// nullopt when the format is not valid for the value's type (for example "D2" on a
// double, or an unknown standard letter).
std::optional<std::string> FormatInteger(std::int64_t value, std::string_view format);
std::optional<std::string> FormatUnsigned(std::uint64_t value, std::string_view format);
std::optional<std::string> FormatDouble(double value, std::string_view format);
std::optional<std::string> FormatFloat(float value, std::string_view format);

// Default texts: "NaN", "Infinity", "-Infinity", "-0" and the shortest round trip.
std::string DoubleText(double value);
std::string FloatText(float value);

}  // namespace engine::text
