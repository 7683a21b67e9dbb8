/*
 * Parses a stored id list into ints and accepts it whole or not at all: one bad element discards
 * the ids already read.
 */
#include "game/data/net/ShowLogText.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace showlog {

std::optional<std::vector<int>> Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto it = j.find("datas");
    if (it == j.end() || !it->is_array()) return std::nullopt;
    std::vector<int> out;
    out.reserve(it->size());
    for (const auto& e : *it) {
        if (!e.is_number_integer()) return std::nullopt;
        const auto v = e.get<long long>();
        // Tested as long long before the cast, so 2147483648 is refused here instead of being
        // narrowed into a different id.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        out.push_back(static_cast<int>(v));
    }
    return out;
}

}  // namespace showlog
