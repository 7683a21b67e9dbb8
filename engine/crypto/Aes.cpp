/*
 * Runs AES-CBC in both directions through one OpenSSL routine; the two public functions only
 * choose the direction. Lengths are checked before the cipher is set up, then the input passes
 * through one update and one final step into a buffer that is trimmed at the end. Refused input
 * and OpenSSL failures alike come back as nullopt.
 */
#include "engine/crypto/Aes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace engine::crypto {
namespace {

constexpr std::size_t kBlock = 16;

std::optional<Bytes> Run(bool encrypt, ByteView key, ByteView iv, ByteView input) {
    const EVP_CIPHER* cipher = key.size() == 16 ? EVP_aes_128_cbc()
                               : key.size() == 32 ? EVP_aes_256_cbc()
                                                  : nullptr;
    // OpenSSL takes an int length; the margin of one block keeps the padded size within an int
    // too.
    if (!cipher || iv.size() != kBlock || input.size() > INT_MAX - kBlock) return std::nullopt;
    if (!encrypt && (input.empty() || input.size() % kBlock != 0)) return std::nullopt;

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                       &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes: 5 bytes of plain text give 16, and 16 give 32.
    Bytes out(input.size() + kBlock);
    int written = 0;
    if (!input.empty() &&
        EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int tail = 0;
    // Writes the padded last block when encrypting; checks and strips the padding when decrypting.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        // Don't leave half-deciphered plain text lying around in freed memory.
        OPENSSL_cleanse(out.data(), out.size());
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace

std::optional<Bytes> AesCbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
    return Run(true, key, iv, plain);
}

std::optional<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher) {
    return Run(false, key, iv, cipher);
}

}  // namespace engine::crypto
