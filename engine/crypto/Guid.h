#pragma once
// Random (version 4) GUIDs in their 36-character text form.
#include <string>
#include <string_view>

namespace engine::crypto {

// 32 lower-case hexadecimal digits in groups of 8-4-4-4-12 joined by "-".
std::string NewGuid();
// True for text of exactly that form (any version; lower case only).
bool IsGuidText(std::string_view text);

}  // namespace engine::crypto
