/*
 * Checks percent encoding in both directions on shared pairs, then the two places where decoding
 * is not the mirror of encoding: lenient digits and broken escapes.
 */
#include "engine/crypto/PercentEncoding.h"

#include <gtest/gtest.h>

namespace engine::crypto {
namespace {

TEST(PercentEncoding, KeepsUnreservedAndEncodesEverythingElse) {
    struct Case {
        std::string_view plain, encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"Zm9v+/=", "Zm9v%2B%2F%3D"},  // Base64 in a form field
        {"?&#%:@!*'()", "%3F%26%23%25%3A%40%21%2A%27%28%29"},
        {"ルモラ", "%E3%83%AB%E3%83%A2%E3%83%A9"},
        {std::string_view("\0\x7f", 2), "%00%7F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(PercentEncode(c.plain), c.encoded);
        EXPECT_EQ(PercentDecode(c.encoded), std::string(c.plain));
    }
}

TEST(PercentEncoding, DecodeAcceptsLowerCaseDigitsAndKeepsPlus) {
    // A plus sign stays a plus and is not read as a space, unlike in form decoding.
    EXPECT_EQ(PercentDecode("%e3%83%ab+x"), "ル+x");
}

TEST(PercentEncoding, DecodeRefusesBrokenEscapes) {
    // "%%41" fails at its first percent sign, because the next two characters, "%4", are not two
    // hexadecimal digits.
    for (const char* text : {"%", "%4", "abc%", "%G0", "%0g", "%%41"}) {
        EXPECT_FALSE(PercentDecode(text)) << text;
    }
}

}  // namespace
}  // namespace engine::crypto
