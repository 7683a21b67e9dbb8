#pragma once
// The text form of the two show logs: {"datas":[ids...]}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace showlog {

// nullopt unless text is exactly an object whose "datas" is an array of integers.
std::optional<std::vector<int>> Parse(std::string_view text);
std::string Write(const std::vector<int>& datas);

}  // namespace showlog
