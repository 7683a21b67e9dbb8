/*
 * Builds GUID text from 16 random bytes and checks text for the same layout. Both functions take
 * the dash positions from one helper, so they agree on the form.
 */
#include "engine/crypto/Guid.h"

#include "engine/crypto/Hash.h"
#include "engine/crypto/Random.h"

namespace engine::crypto {
namespace {

constexpr bool IsDash(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

std::string NewGuid() {
    Bytes b = RandomBytes(16);
    // The low four bits stay random: 0xAB becomes 0x4B.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    const std::string hex = ToHex(b);
    std::string text;
    text.reserve(36);
    // h advances only on digits: 36 places less 4 dashes use up the 32 digits exactly.
    for (std::size_t i = 0, h = 0; i < 36; ++i) text += IsDash(i) ? '-' : hex[h++];
    return text;
}

bool IsGuidText(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ok = IsDash(i) ? c == '-' : (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!ok) return false;
    }
    return true;
}

}  // namespace engine::crypto
