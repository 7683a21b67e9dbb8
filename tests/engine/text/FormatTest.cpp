/*
 * Checks composite formatting, where numbered items in braces are replaced by arguments, each with
 * an optional width and number format. The tests go from ordinary items to escaped braces and
 * padding, then to the default text of each argument type. The last two cover failure: a bad
 * composite text comes back as it was, and a single value with an unsuitable format falls back to
 * its default text, both with a log entry.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine::text {
namespace {

TEST(Format, CompositeItems) {
    EXPECT_EQ(Format("{0} and {1:D2}", 3, 7), "3 and 07");
    EXPECT_EQ(Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(Format("{0}/v{1}/{2}", std::string("https://127.0.0.1:8443"), 12, "api/exec"),
              "https://127.0.0.1:8443/v12/api/exec");
    // App-Token: microseconds, then the command hash padded to 12 digits.
    EXPECT_EQ(Format("{0}{1:D12}", std::int64_t{1717243200000000}, std::int64_t{12006079}),
              "1717243200000000000012006079");
    // D12 is a minimum width, so a number of 15 digits is printed whole.
    EXPECT_EQ(Format("{0}{1:D12}", 1, std::int64_t{123456789012345}), "1123456789012345");
    EXPECT_EQ(Format("終了まで{0:D2}日{1:D2}時間", 3, 14), "終了まで03日14時間");
    EXPECT_EQ(Format("{0:#,0}コインを 購入しました", 12000), "12,000コインを 購入しました");
    EXPECT_EQ(Format("Param_Item_{0:D3}_{1:D3}_{2:D3}", 7, 1, 25), "Param_Item_007_001_025");
    EXPECT_EQ(Format("#cat_{0}name#", 12), "#cat_12name#");
    EXPECT_EQ(Format("{0:F2} FPS", 59.99999f), "60.00 FPS");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(Format, BracesAndAlignment) {
    EXPECT_EQ(Format("{{0}}", 5), "{0}");
    // Doubled braces stand for one literal brace, and the inner pair is still an item.
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    // Blanks around the width are skipped. D2 makes "07" first, then the width of 3 adds one space
    // in front.
    EXPECT_EQ(Format("[{0, 3 :D2}]", 7), "[ 07]");
    EXPECT_EQ(Format("[{0,2}]", 12345), "[12345]");
}

TEST(Format, EachArgumentTypeHasItsDefaultText) {
    const std::string text = "txt";
    const char* none = nullptr;
    // A null C string prints as nothing, hence the two bars in a row. The last number is above the
    // signed 64-bit maximum and has to stay unsigned.
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}", true, false, 'x', text, std::string_view("sv"), none,
                     0.1f, 0.1, 18446744073709551615ull),
              "True|False|x|txt|sv||0.1|0.1|18446744073709551615");
    // Only plain char is printed as a character; the signed and unsigned kinds are numbers.
    EXPECT_EQ(Format("{0}|{1}", static_cast<unsigned char>(200), static_cast<signed char>(-5)), "200|-5");
    EXPECT_EQ(Format("{0:D2}", "text"), "text");  // texts ignore their format
}

TEST(Format, MalformedTextIsLoggedAndGivenBackUnformatted) {
    // There is one argument, so "{1}" is well formed but points past the end of the list. The
    // others break the syntax of an item.
    const char* bad[] = {"{1}", "{0", "}", "{a}", "{0:D2", "{-1}", "{0,}", "x{0:{}}"};
    for (const char* composite : bad) {
        SCOPED_TRACE(composite);
        const FormatArg args[] = {FormatArg(5)};
        EXPECT_FALSE(TryFormatList(composite, args));
        LogCapture log;
        EXPECT_EQ(FormatList(composite, args), composite);
        EXPECT_TRUE(log.Contains("Format"));
    }
    // The composite text is fine here, but D takes integers only, so a double makes the whole call
    // fail.
    EXPECT_FALSE(TryFormatList("{0:D2}", std::array{FormatArg(1.5)}));
}

TEST(Format, ToTextFallsBackToTheDefaultText) {
    EXPECT_EQ(ToText(1234567, "#,0"), "1,234,567");
    EXPECT_EQ(ToText(12.5f, "F2"), "12.50");
    EXPECT_EQ(ToText(0.1), "0.1");
    LogCapture log;
    EXPECT_EQ(ToText(1.5, "D2"), "1.5");
    EXPECT_TRUE(log.Contains("D2"));
}

}  // namespace
}  // namespace engine::text
