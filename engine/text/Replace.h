#pragma once
#include <string>
#include <string_view>

namespace engine::text {

// Every occurrence of `from` replaced by `to`, left to right, without rescanning what was
// put in. An empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace engine::text
