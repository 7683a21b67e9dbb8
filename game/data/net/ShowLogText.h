#pragma once
// Reading the two show logs' text {"datas":[ids...]}. Stricter than the list's own
// reader: an id with a fraction or out of int range makes the whole text foreign, so
// the log starts empty instead of holding ids nobody stored.
#include <optional>
#include <string_view>
#include <vector>

namespace showlog {

// nullopt unless text is exactly an object whose "datas" is an array of integers.
std::optional<std::vector<int>> Parse(std::string_view text);

}  // namespace showlog
