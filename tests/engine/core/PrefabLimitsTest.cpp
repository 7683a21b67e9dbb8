// Templates from outside (files, bundles) that try what only a live copy may do, or nest
// deep enough to exhaust the stack: each is a logged load error, never a crash.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/HeadlessTest.h"

#include <fstream>
#include <iterator>

using namespace engine;

namespace {

std::string Corpus(const std::string& name) {
    std::ifstream in(std::string(LUMORA_TEST_SOURCE_DIR) + "/fuzz/corpus/prefab/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrefabLimitsTest : public HeadlessTest {};

// "@ext:N" and "@asset:N" name what a copy in progress points at outside its tree; in a
// template they mean nothing, whatever follows the prefix.
TEST_F(PrefabLimitsTest, LiveObjectReferencesInATemplateAreFieldErrors) {
    struct Case {
        const char* file;
        const char* error;
    } cases[] = {
        {"refuse-ext-ref.prefab", "ScrollRect.content: value does not convert"},
        {"refuse-ext-big.prefab", "ScrollRect.viewport: value does not convert"},
        {"refuse-asset-empty.prefab", "Image.sprite: value does not convert"},
        {"refuse-anim-clip.prefab", "Animation.clips: value does not convert"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto prefab = Prefab::FromBytes("t", Corpus(c.file), ".prefab", c.file);
        ASSERT_NE(prefab, nullptr) << c.file;
        GameObject* go = Instantiate(prefab);
        ASSERT_NE(go, nullptr) << c.file;
        EXPECT_TRUE(log.Contains(std::string(c.file) + ": " + c.error)) << log.Text();
        if (auto* s = go->GetComponent<ScrollRect>()) {
            EXPECT_FALSE(s->content);
            EXPECT_FALSE(s->viewport);
        }
        if (auto* a = go->GetComponent<Animation>()) {
            for (const auto& e : a->clips) EXPECT_EQ(e.clip, nullptr);
        }
    }
    // Well-formed indices are refused as well: no copy is in progress.
    Json j = {{"name", "R"}, {"components", {{{"type", "Image"}, {"sprite", "@asset:0"}}}}};
    LogCapture log;
    Instantiate(Prefab::FromJson(j, "inline"));
    EXPECT_TRUE(log.Contains("inline: Image.sprite: value does not convert")) << log.Text();
}

// A live copy still carries its outside references: objects and assets alike.
TEST_F(PrefabLimitsTest, CopiesKeepTheirOutsideReferences) {
    auto make = [](const char* name) {
        Json j = {{"name", name},
                  {"components", {{{"type", "RectTransform"}}, {{"type", "ScrollRect"}}, {{"type", "Animation"}}}}};
        return Instantiate(Prefab::FromJson(j, name));
    };
    GameObject* outside = make("outside");
    GameObject* original = make("original");
    ASSERT_TRUE(outside && original);
    auto* scroll = original->GetComponent<ScrollRect>();
    scroll->content = outside->GetComponent<RectTransform>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Wave";
    auto* anim = original->GetComponent<Animation>();
    anim->clips.push_back({"Wave", clip});

    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<ScrollRect>()->content.get(), outside->GetComponent<RectTransform>());
    ASSERT_EQ(copy->GetComponent<Animation>()->clips.size(), 1u);
    EXPECT_EQ(copy->GetComponent<Animation>()->clips[0].clip, clip);
}

TEST_F(PrefabLimitsTest, DeepTemplatesAreRefused) {
    {
        LogCapture log;
        EXPECT_EQ(Prefab::FromBytes("t", Corpus("refuse-deep-json.prefab"), ".prefab", "deep.prefab"), nullptr);
        EXPECT_TRUE(log.Contains("deep.prefab: malformed prefab (nested deeper than 200 levels)")) << log.Text();
    }
    // 80 levels of children: within what JSON may nest, past what the builder takes.
    LogCapture log;
    auto prefab = Prefab::FromBytes("t", Corpus("refuse-deep-children.prefab"), ".prefab", "tall.prefab");
    ASSERT_NE(prefab, nullptr);
    GameObject* go = Instantiate(prefab);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(log.Count("objects nested deeper than 64 levels (refused)"), 1) << log.Text();
    int depth = 0;
    for (Transform* t = go->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
    EXPECT_EQ(depth, 64);
}

TEST(JsonNestingDepthTest, CountsBracketsOutsideTexts) {
    struct Case {
        const char* text;
        int depth;
    } cases[] = {
        {"", 0}, {"1", 0}, {"[]", 1}, {R"({"a": [1, {"b": []}]})", 4}, {R"(["[[[[", "\"]]]"])", 1},
        {R"("\\" [[")", 2}, {"[[[", 3}, {"]]][[", 2}, {R"({"a": "}}}", "b": [[]]})", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonNestingDepth(c.text), c.depth) << c.text;
    EXPECT_EQ(JsonNestingDepth(std::string(10000, '['), 5), 6) << "stops just past the limit";
}

}  // namespace
