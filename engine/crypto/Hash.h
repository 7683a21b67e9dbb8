#pragma once
// Message digests (SHA-512 for the device identity, MD5 for content hashes) and
// their lower-case hexadecimal text.
#include <string>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

Bytes Sha512(ByteView data);  // 64 bytes
Bytes Md5(ByteView data);     // 16 bytes
std::string Sha512Hex(ByteView data);
std::string Md5Hex(ByteView data);
// Two lower-case hexadecimal digits per byte.
std::string ToHex(ByteView bytes);

}  // namespace engine::crypto
