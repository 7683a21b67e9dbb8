#pragma once
// Base64 with the standard alphabet and "=" padding (RFC 4648 section 4).
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

std::string Base64Encode(ByteView bytes);
inline std::string Base64Encode(std::string_view text) { return Base64Encode(AsBytes(text)); }
// Strict: nullopt unless the text is exactly what Base64Encode would give for some
// bytes (no white space, no missing padding, no stray bits in the last group).
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine::crypto
