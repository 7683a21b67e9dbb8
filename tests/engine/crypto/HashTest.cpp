/*
 * Checks the SHA-512 and MD5 functions, in raw and hexadecimal form, against known digests and
 * against sha512sum and md5sum. The comparison with the tools hashes one buffer in memory and the
 * same bytes from a scratch file, and skips itself unless both tools are there.
 */
#include "engine/crypto/Hash.h"

#include <gtest/gtest.h>

#include "ToolRunner.h"

namespace engine::crypto {
namespace {

TEST(Hash, KnownDigests) {
    struct Case {
        std::string_view input;
        const char* sha512;
        const char* md5;
    } cases[] = {
        {"",
         "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
         "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e",
         "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
         "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f",
         "900150983cd24fb0d6963f7d28e17f72"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Sha512Hex(AsBytes(c.input)), c.sha512);
        EXPECT_EQ(Md5Hex(AsBytes(c.input)), c.md5);
        // The raw forms are half as long as the text forms: 64 bytes against 128 digits, 16
        // against 32.
        EXPECT_EQ(Sha512(AsBytes(c.input)).size(), 64u);
        EXPECT_EQ(Md5(AsBytes(c.input)).size(), 16u);
    }
}

TEST(Hash, HexIsLowerCaseTwoDigitsPerByte) {
    EXPECT_EQ(ToHex(Bytes{0x00, 0x0f, 0xa0, 0xff}), "000fa0ff");
    EXPECT_EQ(ToHex(Bytes{}), "");
}

TEST(Hash, EqualsCoreutilsOnTheSameBytes) {
    if (!crypto_test::HaveTool("sha512sum") || !crypto_test::HaveTool("md5sum")) {
        GTEST_SKIP() << "coreutils digests not installed";
    }
    // The identity digest input: an identifier followed by a salt, plus odd bytes.
    Bytes data = ToBytes("7c9e6679-7425-40de-944b-e07fc1f90ae7s4lt-0f-16-chars");
    // 31 is odd, so the first 256 steps produce each byte value once, zero and line breaks
    // included; the other 44 repeat.
    for (int i = 0; i < 300; ++i) data.push_back(static_cast<std::uint8_t>(i * 31));
    crypto_test::ScratchFile file(data);
    ASSERT_FALSE(file.path().empty());
    auto sha = crypto_test::RunTool("sha512sum " + file.path());
    auto md5 = crypto_test::RunTool("md5sum " + file.path());
    ASSERT_TRUE(sha && md5);
    // The tools print the digest first and the file name after it, so only the leading 128 or 32
    // characters are compared.
    EXPECT_EQ(sha->substr(0, 128), Sha512Hex(data));
    EXPECT_EQ(md5->substr(0, 32), Md5Hex(data));
}

}  // namespace
}  // namespace engine::crypto
