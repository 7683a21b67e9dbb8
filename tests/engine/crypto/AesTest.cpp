/*
 * Tests AES-CBC with PKCS7 padding from three sides: published vectors, round trips through our
 * own two functions, and exchange with the openssl command. Both functions return an optional
 * result that is empty when a key, IV, input size or padding is refused. Round trips alone could
 * hide an error made the same way in both directions, which is what the vectors and the external
 * tool are there to catch.
 */
#include "engine/crypto/Aes.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "ToolRunner.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Hash.h"

namespace engine::crypto {
namespace {

// Reads two digits at a time and expects hex digits only. An odd last digit is dropped: "abc"
// gives the single byte 0xab. Writing the bound as i + 1 also keeps empty text from wrapping the
// unsigned size.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

// Our own sample values; none of them is a key of a real server.
const Bytes kKey128 = ToBytes("k3y-0f-s1xteen!!");
// The length selects the variant: 32 bytes here for AES-256, 16 above for AES-128.
const Bytes kKey256 = ToBytes("w9ns4dq1lr0txgh7y2cz8bpke6mafvuj");
// One block of 16 bytes, as CBC needs for either key size.
const Bytes kIv = ToBytes("iv-iv-iv-iv-iv-1");

TEST(Aes, NistCbcVectorsAreThePrefixOfOurCipherText) {
    // SP 800-38A F.2.1 and F.2.5: four whole blocks, so PKCS7 only adds a fifth block.
    const Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    struct Case {
        const char* key;
        const char* cipher;
    } cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto cipher = AesCbcEncrypt(FromHex(c.key), iv, plain);
        ASSERT_TRUE(cipher);
        // 64 bytes of text plus a full padding block make 80.
        ASSERT_EQ(cipher->size(), plain.size() + 16);
        // CBC chains forwards only, so the added fifth block cannot change the first four, and
        // these can be compared with the vector.
        EXPECT_EQ(ToHex(ByteView(*cipher).first(plain.size())), c.cipher);
        EXPECT_EQ(AesCbcDecrypt(FromHex(c.key), iv, *cipher), plain);
    }
}

TEST(Aes, RoundTripsEveryLengthAroundTheBlockSize) {
    for (const Bytes* key : {&kKey128, &kKey256}) {
        // Lengths on both sides of one and two blocks, where padding changes from a few bytes to a
        // whole block, plus the empty text and a long one.
        for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 1000u}) {
            SCOPED_TRACE(testing::Message() << "key " << key->size() << " length " << n);
            Bytes plain(n);
            // Neighbouring bytes differ (3, 10, 17, ...), so shifted or swapped data would not
            // compare equal.
            for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
            auto cipher = AesCbcEncrypt(*key, kIv, plain);
            ASSERT_TRUE(cipher);
            // Length 15 gives 16, but 16 gives 32, since a full last block is followed by one of
            // pure padding; 1000 gives 1008.
            EXPECT_EQ(cipher->size(), (n / 16 + 1) * 16);  // PKCS7 always pads
            EXPECT_EQ(AesCbcDecrypt(*key, kIv, *cipher), plain);
        }
    }
}

TEST(Aes, SizesOfTheDeviceIdentityAndFileFields) {
    // A 36-character identifier under AES-128 is 48 bytes, 64 Base64 characters;
    // the empty text under AES-256 is one padding block, 24 Base64 characters.
    const std::string id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // 36 / 16 + 1 is 3 blocks. Base64 turns each started group of 3 bytes into 4 characters: 48
    // bytes make 16 groups, 16 bytes make 6.
    EXPECT_EQ(Base64Encode(*AesCbcEncrypt(kKey128, kIv, AsBytes(id))).size(), 64u);
    EXPECT_EQ(Base64Encode(*AesCbcEncrypt(kKey256, kIv, {})).size(), 24u);
}

TEST(Aes, RefusesWrongKeyAndIvLengths) {
    const Bytes plain = ToBytes("text");
    // 24 bytes would be a valid AES-192 key, but only the 16 and 32 byte sizes are supported here.
    for (std::size_t keySize : {0u, 15u, 17u, 24u, 31u, 33u}) {
        SCOPED_TRACE(keySize);
        EXPECT_FALSE(AesCbcEncrypt(Bytes(keySize, 1), kIv, plain));
        EXPECT_FALSE(AesCbcDecrypt(Bytes(keySize, 1), kIv, Bytes(16, 0)));
    }
    // 32 shows that an overlong IV is refused rather than cut down to its first block.
    for (std::size_t ivSize : {0u, 15u, 17u, 32u}) {
        SCOPED_TRACE(ivSize);
        EXPECT_FALSE(AesCbcEncrypt(kKey256, Bytes(ivSize, 1), plain));
        EXPECT_FALSE(AesCbcDecrypt(kKey256, Bytes(ivSize, 1), Bytes(16, 0)));
    }
}

TEST(Aes, DecryptReportsBadSizeAndBadPadding) {
    // Padding always adds at least one byte, so even an empty text enciphers to one block. No
    // input, and sizes that are not a multiple of 16, cannot be real ciphertext.
    EXPECT_FALSE(AesCbcDecrypt(kKey256, kIv, {}));
    EXPECT_FALSE(AesCbcDecrypt(kKey256, kIv, Bytes(15, 0)));
    EXPECT_FALSE(AesCbcDecrypt(kKey256, kIv, Bytes(33, 0)));

    // Encipher chosen last blocks without padding, so their deciphered tail is known.
    auto rawEncrypt = [](const Bytes& plain) {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, kKey256.data(), kIv.data());
        // Has to follow the init call and precede the data. With padding left on, OpenSSL would
        // append a correct block of its own and the chosen tail would no longer be last. With it
        // off, the input must be whole blocks.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        // EVP_EncryptUpdate may need up to a block beyond the input size; the resize below trims
        // the buffer to what was written.
        Bytes out(plain.size() + 16);
        int n = 0, m = 0;
        EVP_EncryptUpdate(ctx, out.data(), &n, plain.data(), static_cast<int>(plain.size()));
        EVP_EncryptFinal_ex(ctx, out.data() + n, &m);
        EVP_CIPHER_CTX_free(ctx);
        out.resize(static_cast<std::size_t>(n + m));
        return out;
    };
    // A PKCS7 pad length runs from 1 to 16. Zero is below that range, and 0x11, or 17, in the next
    // block is above it.
    Bytes zeroTail(16, 'a');
    zeroTail[15] = 0x00;
    Bytes tooLong(16, 'a');
    tooLong[15] = 0x11;
    // The last byte claims three padding bytes, so the one before it would have to be 0x03 as
    // well.
    Bytes inconsistent(16, 'a');
    inconsistent[14] = 0x02;
    inconsistent[15] = 0x03;
    for (const Bytes& block : {zeroTail, tooLong, inconsistent}) {
        EXPECT_FALSE(AesCbcDecrypt(kKey256, kIv, rawEncrypt(block)));
    }
    // Counter-check by the same route: two bytes of 0x02 are correct padding, and the 14 letters
    // before them come back. So the refusals above are due to the tails alone.
    Bytes good(16, 'a');
    good[14] = 0x02;
    good[15] = 0x02;
    EXPECT_EQ(AesCbcDecrypt(kKey256, kIv, rawEncrypt(good)), Bytes(good.begin(), good.end() - 2));
}

TEST(Aes, OpenSslToolReadsOurCipherTextAndWeReadItsOwn) {
    if (!crypto_test::HaveTool("openssl")) GTEST_SKIP() << "openssl command not installed";
    // Includes text outside ASCII, so multi-byte characters have to survive both directions.
    const std::string json = "[{\"receipt\":\"abc\",\"price\":120}] ルモラ";
    struct Case {
        const Bytes* key;
        const char* cipherName;
    } cases[] = {{&kKey256, "aes-256-cbc"}, {&kKey128, "aes-128-cbc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cipherName);
        // The tool takes key and IV as hex. Given -K, it uses the key directly instead of deriving
        // one from a password, and its output carries no salt header.
        const std::string keyArgs = " -K " + ToHex(*c.key) + " -iv " + ToHex(kIv);

        crypto_test::ScratchFile ours(*AesCbcEncrypt(*c.key, kIv, AsBytes(json)));
        ASSERT_FALSE(ours.path().empty());
        EXPECT_EQ(crypto_test::RunTool(std::string("openssl enc -d -") + c.cipherName + keyArgs +
                                       " -in " + ours.path()),
                  json);

        crypto_test::ScratchFile plain(AsBytes(json));
        // Without a Base64 option the tool writes raw bytes, so its output goes to decryption as
        // it is. It pads with PKCS7 by default, which our side then strips.
        auto theirs = crypto_test::RunTool(std::string("openssl enc -e -") + c.cipherName + keyArgs +
                                           " -in " + plain.path());
        ASSERT_TRUE(theirs);
        EXPECT_EQ(AesCbcDecrypt(*c.key, kIv, AsBytes(*theirs)), ToBytes(json));
    }
}

}  // namespace
}  // namespace engine::crypto
