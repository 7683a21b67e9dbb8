/*
 * Reads numbers from the cells of a custom message's row. The TryParse methods return none for an
 * empty or malformed cell, while the optional ones return a default and log a warning only if the
 * cell held something.
 */
#include "engine/vn/AdvCustomMessageCommand.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>

namespace engine::vn {

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

template <class T>
std::optional<T> ParseNumber(std::string_view s) {
    s = Trimmed(s);
    if (s.empty()) return std::nullopt;
    // from_chars accepts a minus but no leading plus, so "+5" needs this to read as 5.
    if (s.front() == '+') s.remove_prefix(1);
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Leftover characters reject the cell: "3.5" as an int stops at the point and gives none.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    // from_chars also reads "inf" and "nan", which are refused here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<int> AdvCustomMessageCommand::TryParseCellInt(std::string_view column) const {
    return ParseNumber<int>(row_.Cell(column));
}

std::optional<float> AdvCustomMessageCommand::TryParseCellFloat(std::string_view column) const {
    return ParseNumber<float>(row_.Cell(column));
}

int AdvCustomMessageCommand::ParseCellOptionalInt(std::string_view column, int defaultValue) const {
    const std::string& cell = row_.Cell(column);
    // A blank cell means the default and is no mistake, so it logs nothing.
    if (Trimmed(cell).empty()) return defaultValue;
    if (auto v = ParseNumber<int>(cell)) return *v;
    Log::Warningf("Scenario line {}: column {} '{}' is not a whole number", row_.Line(), column, cell.substr(0, 64));
    return defaultValue;
}

float AdvCustomMessageCommand::ParseCellOptionalFloat(std::string_view column, float defaultValue) const {
    const std::string& cell = row_.Cell(column);
    if (Trimmed(cell).empty()) return defaultValue;
    if (auto v = ParseNumber<float>(cell)) return *v;
    // The quoted cell is cut to 64 characters to keep the log line short.
    Log::Warningf("Scenario line {}: column {} '{}' is not a number", row_.Line(), column, cell.substr(0, 64));
    return defaultValue;
}

}  // namespace engine::vn
