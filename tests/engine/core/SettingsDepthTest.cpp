// Settings files nested past the JSON depth limit are refused with a reason instead of
// running the stack out while they are copied and merged.
#include "engine/core/Reflection.h"
#include "engine/core/Settings.h"

#include <gtest/gtest.h>

#include <string>

using engine::kMaxJsonDepth;
using engine::Settings;

namespace {

// {"a":{"a":...{"a":1}...}} with depth objects.
std::string NestedText(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"a":)";
    s += "1";
    s += std::string(depth, '}');
    return s;
}

nlohmann::json NestedTree(int depth) {
    nlohmann::json root = 1;
    for (int i = 0; i < depth; ++i) root = nlohmann::json{{"a", std::move(root)}};
    return root;
}

TEST(SettingsDepthTest, FilesPastTheDepthLimitAreRefusedWithTheReason) {
    struct Case {
        int depth;
        bool accepted;
    } cases[] = {{kMaxJsonDepth, true}, {kMaxJsonDepth + 1, false}, {20000, false}};
    for (const auto& c : cases) {
        nlohmann::json out;
        std::string error;
        EXPECT_EQ(Settings::Parse(NestedText(c.depth), "deep.json", out, &error), c.accepted) << c.depth;
        if (!c.accepted) {
            EXPECT_EQ(error, "settings file deep.json nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
    }
}

TEST(SettingsDepthTest, MergingTwoDeepTreesStopsAtTheLimit) {
    // Merging recurses only where both sides hold an object, so both trees are deep.
    struct Case {
        int depth;
        bool accepted;
    } cases[] = {{kMaxJsonDepth, true}, {kMaxJsonDepth + 1, false}, {5000, false}};
    for (const auto& c : cases) {
        nlohmann::json base = NestedTree(c.depth);
        nlohmann::json over = NestedTree(c.depth);
        std::string error;
        EXPECT_EQ(Settings::MergeChecked(base, over, "deep.json", &error), c.accepted) << c.depth;
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
    // Below the limit the merge still does its work.
    nlohmann::json base = {{"servers", {{"Local", {{"api", ""}, {"port", 1}}}}}};
    std::string error;
    ASSERT_TRUE(Settings::MergeChecked(base, {{"servers", {{"Local", {{"api", "x"}}}}}}, "user.json", &error));
    EXPECT_EQ(base["servers"]["Local"]["api"], "x");
    EXPECT_EQ(base["servers"]["Local"]["port"], 1);
}

}  // namespace
