#pragma once
// Percent-encoding of URL parts and form values (RFC 3986): the unreserved
// characters A-Z a-z 0-9 - . _ ~ stay, every other byte becomes %XX.
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

std::string PercentEncode(std::string_view text);
// nullopt for a "%" not followed by two hexadecimal digits. "+" stays "+".
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace engine::crypto
