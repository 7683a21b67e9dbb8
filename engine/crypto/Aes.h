#pragma once
// AES in CBC mode with PKCS7 padding; the key length picks AES-128 (16 bytes) or
// AES-256 (32 bytes), the IV is always 16 bytes.
#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

// nullopt for a key or IV of the wrong length.
std::optional<Bytes> AesCbcEncrypt(ByteView key, ByteView iv, ByteView plain);
// nullopt for a wrong key or IV length, a cipher text that is not whole blocks, or
// bad padding (which is also what a wrong key usually gives).
std::optional<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

}  // namespace engine::crypto
