/*
 * Checks Base64 encoding and decoding against fixed pairs, a list of texts the decoder must
 * refuse, and the base64 command run on the same bytes. The comparison with the command writes its
 * bytes to a scratch file and skips itself when the tool is absent. A refused decode shows as a
 * result that tests false.
 */
#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

#include "ToolRunner.h"
#include "engine/crypto/Hash.h"

namespace engine::crypto {
namespace {

TEST(Base64, Rfc4648Vectors) {
    struct Case {
        std::string_view plain, encoded;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Base64Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64Decode(c.encoded), ToBytes(c.plain));
    }
}

TEST(Base64, UsesPlusAndSlash) {
    EXPECT_EQ(Base64Encode(Bytes{0xfb, 0xff, 0xbf}), "+/+/");
    EXPECT_EQ(Base64Decode("+/+/"), (Bytes{0xfb, 0xff, 0xbf}));
}

TEST(Base64, FieldLengthsOfTheIdentityHeader) {
    // Each started group of 3 bytes gives 4 characters: 16 bytes make 6 groups and 24 characters,
    // a 64-byte digest makes 22 groups and 88.
    EXPECT_EQ(Base64Encode(Bytes(16, 0)).size(), 24u);  // IV, index key
    EXPECT_EQ(Base64Encode(Sha512(Bytes{})).size(), 88u);
}

TEST(Base64, DecodeRefusesInvalidText) {
    // In "Zh==" the h stands for 33, binary 100001, and its low four bits belong to no byte;
    // ignoring them would give "f" a second spelling.
    const char* bad[] = {
        "Zg",        // padding missing
        "Zg=",       // length not a multiple of four
        "Zm9v\n",    // white space
        "Zm 9v",     //
        "Zm9-",      // URL-safe alphabet
        "Zm_v",      //
        "Z===",      // too much padding
        "=Zm9",      // padding first
        "Zm=v",      // padding inside a group
        "Zg==Zm9v",  // padding before the end
        "Zh==",      // stray bits under the padding
        "Zm9=",      //
        "Zm\xc3\xa9",   // bytes outside the alphabet
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64Decode(text));
    }
}

TEST(Base64, EqualsCoreutilsOnTheSameBytes) {
    if (!crypto_test::HaveTool("base64")) GTEST_SKIP() << "base64 command not installed";
    for (std::size_t n : {1u, 2u, 3u, 100u, 1001u}) {
        SCOPED_TRACE(n);
        Bytes data(n);
        for (std::size_t i = 0; i < n; ++i) data[i] = static_cast<std::uint8_t>(255 - i * 13);
        crypto_test::ScratchFile file(data);
        ASSERT_FALSE(file.path().empty());
        // -w 0 turns off line wrapping, so the output can be compared as it stands.
        auto theirs = crypto_test::RunTool("base64 -w 0 " + file.path());
        ASSERT_TRUE(theirs);
        EXPECT_EQ(Base64Encode(data), *theirs);
        EXPECT_EQ(Base64Decode(*theirs), data);
    }
}

}  // namespace
}  // namespace engine::crypto
