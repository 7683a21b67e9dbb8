/*
 * Table test for plain text replacement, including empty input and an empty search text, which
 * changes nothing.
 */
#include "engine/text/Replace.h"

#include <gtest/gtest.h>

TEST(ReplaceAll, ReplacesEveryOccurrenceWithoutRescanning) {
    struct Row {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    // In "aaa" the first two letters become "b" and the third stays, giving "ba".
    for (Row r : {Row{"a<br>b<br>", "<br>", "\n", "a\nb\n"}, Row{"{0}{0}", "{0}", "{0}{0}", "{0}{0}{0}{0}"},
                  Row{"none", "x", "y", "none"}, Row{"", "x", "y", ""}, Row{"keep", "", "y", "keep"},
                  Row{"aaa", "aa", "b", "ba"}}) {
        EXPECT_EQ(engine::text::ReplaceAll(r.text, r.from, r.to), r.expected) << r.text;
    }
}
