/*
 * Checks the random integers, random bytes and GUIDs by drawing many samples and testing
 * properties that must hold for each draw or for the whole set. Range limits and text forms are
 * exact checks. Reaching every value and never repeating rest on probability, with sample sizes
 * that make a chance failure negligible.
 */
#include "engine/crypto/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <set>

#include "engine/crypto/Guid.h"

namespace engine::crypto {
namespace {

TEST(Random, IntStaysInItsRangeAndReachesBothEnds) {
    struct Case {
        int min, max;
    } cases[] = {{0, 16}, {0, 64}, {-3, 2}, {7, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::set<int> seen;
        // 200 draws for each possible value: for 0..64 that is 12800 draws, and an even generator
        // misses a given value with odds of about e to the -200.
        for (int i = 0; i < 200 * (c.max - c.min); ++i) {
            const int v = RandomInt(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The draws were already held inside the range, so a full count of distinct values means
        // both ends were reached.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
}

TEST(Random, EmptyRangeGivesItsStartAndTheWidestRangeDoesNotOverflow) {
    EXPECT_EQ(RandomInt(5, 5), 5);
    EXPECT_EQ(RandomInt(5, -5), 5);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        // The width here is 4294967295, which does not fit an int; arithmetic in int would
        // overflow.
        const int v = RandomInt(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, BytesHaveTheAskedLengthAndDiffer) {
    EXPECT_TRUE(RandomBytes(0).empty());
    const Bytes a = RandomBytes(16), b = RandomBytes(16);
    EXPECT_EQ(a.size(), 16u);
    EXPECT_NE(a, b);
}

TEST(Guid, IsVersionFourInLowerCaseTextAndUnique) {
    // The 4 opening the third group is the version; 8, 9, a or b opening the fourth carries the
    // variant bits.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        const std::string g = NewGuid();
        ASSERT_TRUE(std::regex_match(g, form)) << g;
        ASSERT_TRUE(IsGuidText(g));
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 500u);
}

TEST(Guid, TextCheckRefusesOtherForms) {
    // In order: empty, one digit short, upper case, no hyphens, braces, an underscore for a
    // hyphen, and a letter past f.
    for (const char* text : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0F8FAD5B-D9CB-469F-A165-70867728950E",
                             "0f8fad5bd9cb469fa16570867728950e", "{0f8fad5b-d9cb-469f-a165-70867728950e}",
                             "0f8fad5b-d9cb-469f-a165_70867728950e", "0f8fad5b-d9cb-469f-a165-70867728950g"}) {
        EXPECT_FALSE(IsGuidText(text)) << text;
    }
    EXPECT_TRUE(IsGuidText("0f8fad5b-d9cb-469f-a165-70867728950e"));
}

}  // namespace
}  // namespace engine::crypto
