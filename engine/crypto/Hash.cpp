#include "engine/crypto/Hash.h"

#include <openssl/evp.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::crypto {
namespace {

Bytes Digest(const EVP_MD* md, ByteView data) {
    Bytes out(static_cast<std::size_t>(EVP_MD_get_size(md)));
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &size, md, nullptr) != 1) {
        // Only a broken OpenSSL install gets here; a wrong digest would silently
        // corrupt what is sent or cached, so stop rather than go on.
        Log::Error("crypto: message digest failed");
        std::abort();
    }
    out.resize(size);
    return out;
}

}  // namespace

Bytes Sha512(ByteView data) { return Digest(EVP_sha512(), data); }
Bytes Md5(ByteView data) { return Digest(EVP_md5(), data); }
std::string Sha512Hex(ByteView data) { return ToHex(Sha512(data)); }
std::string Md5Hex(ByteView data) { return ToHex(Md5(data)); }

std::string ToHex(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0f];
    }
    return text;
}

}  // namespace engine::crypto
