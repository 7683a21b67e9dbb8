/*
 * Checks keyframe curves and clips as data, with no player component involved: JSON goes in, and
 * the tests look at sampled values, collected events and logged complaints. A probe component with
 * a colour and a sprite is bound by name during start-up, so a clip sampled on an object tree has
 * something visible to write to. Sampling and event collection are separate paths: one takes a
 * single time, the other a span of time. The sprite loader is shared state, so the test that swaps
 * it puts the old one back.
 */
#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/HeadlessTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A stand-in for a UI graphic: a colour and a sprite, bound the way the UI classes are.
class AnimTintProbe : public Component {
public:
    Color color = Color::white();
    std::shared_ptr<Asset> sprite;
};
LUMORA_REGISTER(AnimTintProbe);

// Runs during static initialisation, so the bindings exist before a test samples a clip. Nothing
// reads the value; it is there to make the lambda run.
[[maybe_unused]] const bool g_bound = [] {
    const char* channels[] = {"r", "g", "b", "a"};
    // Each lambda copies i and uses it as an offset from color.r, so the channel names must stand
    // in the same order as the floats in Color: "b" is index 2, two floats after r.
    for (int i = 0; i < 4; ++i)
        AnimationBindings::Register(
            "AnimTintProbe", std::string("color.") + channels[i],
            [i](Component* c, float v) { (&static_cast<AnimTintProbe*>(c)->color.r)[i] = v; },
            [i](Component* c) { return (&static_cast<AnimTintProbe*>(c)->color.r)[i]; });
    AnimationBindings::RegisterSprite("AnimTintProbe", [](Component* c, std::shared_ptr<Asset> s) {
        static_cast<AnimTintProbe*>(c)->sprite = std::move(s);
    });
    return true;
}();

TEST(AnimationCurveTest, InterpolationsAndWraps) {
    struct Case {
        const char* json;
        float at;
        float expected;
    } cases[] = {
        {R"([[0, 0], [1, 10]])", 0.25f, 2.5f},
        {R"([[0, 0], [1, 10]])", -1, 0},
        {R"([[0, 0], [1, 10]])", 3, 10},
        {R"({"interpolation": "constant", "keys": [[0, 0], [1, 10]]})", 0.99f, 0},
        {R"({"interpolation": "constant", "keys": [[0, 0], [1, 10]]})", 1, 10},
        {R"({"interpolation": "easeInOut", "keys": [[0, 0], [1, 1]]})", 0.25f, 0.15625f},
        {R"({"interpolation": "easeIn", "keys": [[0, 0], [1, 1]]})", 0.5f, 0.25f},
        {R"({"interpolation": "easeOut", "keys": [[0, 0], [1, 1]]})", 0.5f, 0.75f},
        {R"([{"time": 0, "value": 0, "outTangent": 4}, {"time": 1, "value": 1, "inTangent": 0}])", 0.5f, 1.0f},
        {R"([[0, 0, "constant"], [1, 10], [2, 20]])", 1.5f, 15},
        {R"({"postWrap": "loop", "keys": [[0, 0], [1, 10]]})", 1.25f, 2.5f},
        {R"({"postWrap": "pingPong", "keys": [[0, 0], [1, 10]]})", 1.25f, 7.5f},
        {R"({"preWrap": "loop", "keys": [[0, 0], [1, 10]]})", -0.25f, 7.5f},
        {R"([[0.5, 3]])", 0, 3},
    };
    for (auto& c : cases) {
        AnimationCurve curve;
        std::string error;
        ASSERT_TRUE(AnimationCurve::FromJson(Json::parse(c.json), curve, error)) << c.json << ": " << error;
        EXPECT_NEAR(curve.Evaluate(c.at), c.expected, 1e-4f) << c.json << " at " << c.at;
        // Writing the curve out and reading it again must keep the interpolation, tangents and
        // wrap modes, so the copy is sampled at the same time against the same value.
        AnimationCurve again;
        ASSERT_TRUE(AnimationCurve::FromJson(curve.ToJson(), again, error)) << error;
        EXPECT_NEAR(again.Evaluate(c.at), c.expected, 1e-4f) << "round trip of " << c.json;
    }
    // One fault each: keys that are not an array, a key without a value, a text value, a text
    // time, an unknown interpolation even with no keys, and a key object without a time. Each must
    // fail and also say why.
    for (const char* bad : {R"({"keys": 3})", R"([[0]])", R"([[0, "a"]])", R"([["x", 1]])",
                            R"({"interpolation": "bouncy", "keys": []})", R"([{"value": 1}])"}) {
        AnimationCurve curve;
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(Json::parse(bad), curve, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

// Adds nothing to HeadlessTest; it gives the clip tests a suite name of their own.
class AnimationClipTest : public HeadlessTest {};

TEST_F(AnimationClipTest, ShorthandsSpritesAndOneOffSampling) {
    std::vector<std::string> loaded;
    auto previous = AnimationBindings::CurrentSpriteLoader();
    // Records each requested path and returns an asset named after it, so the test can tell which
    // sprite is shown and how often the loader was asked.
    AnimationBindings::SetSpriteLoader([&](const std::string& p) {
        loaded.push_back(p);
        auto a = std::make_shared<TextAsset>();
        a->name = p;
        return a;
    });
    auto clip = AnimationClip::Parse(R"({
      "wrapMode": "Loop",
      "curves": [
        {"path": "", "type": "Transform", "property": "localScale", "keys": [[0, [0, 0, 1]], [1, [2, 4, 1]]]},
        {"path": "face", "type": "AnimTintProbe", "property": "color", "keys": [[0, [1, 0, 0, 0]], [1, [1, 0, 0, 1]]]}
      ],
      "sprites": [{"path": "face", "type": "AnimTintProbe",
                   "keys": [{"time": 0, "sprite": "Images/cat_0"}, [0.5, "Images/cat_1"]]}],
      "events": [{"time": 0.5, "function": "Blink", "float": 0.25}]
    })", "Anim/Test");
    // Array values are split into one curve per component. The sprite track is kept apart and does
    // not count here.
    EXPECT_EQ(clip->curves.size(), 7u) << "3 scale axes + 4 colour channels";
    EXPECT_FLOAT_EQ(clip->length, 1) << "from the last key";
    EXPECT_TRUE(clip->isLooping());
    EXPECT_EQ(clip->events[0].Argument(), "0.25");

    GameObject* root = GameObject::Create("root");
    GameObject* face = GameObject::Create("face");
    // Curve paths are relative to the sampled object: "" is root itself and "face" is this child,
    // so the parent must be set before sampling.
    face->transform()->SetParent(root->transform());
    auto* tint = face->AddComponent<AnimTintProbe>();
    // Three quarters through, y is 4 * 0.75 = 3. Sprites do not blend: the key at 0.5 is the
    // latest one passed, so cat_1 shows.
    clip->SampleAnimation(root, 0.75f);
    EXPECT_NEAR(root->transform()->localScale().y, 3, 1e-4f);
    EXPECT_NEAR(tint->color.a, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(tint->color.r, 1);
    ASSERT_TRUE(tint->sprite);
    EXPECT_EQ(tint->sprite->name, "Images/cat_1");
    clip->SampleAnimation(root, 1.25f);  // looped: a quarter in
    EXPECT_EQ(tint->sprite->name, "Images/cat_0");
    EXPECT_NEAR(root->transform()->localScale().x, 0.5f, 1e-4f);
    // Wraps to 0.5, exactly on the second sprite key, so cat_1 is due again and must come from
    // what was already loaded. The list is in order of first use, not key order.
    clip->SampleAnimation(root, 1.5f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Images/cat_1", "Images/cat_0"})) << "each frame loads once";
    // The installed lambda refers to the local list, so it must be replaced before that list goes
    // out of scope.
    AnimationBindings::SetSpriteLoader(previous);
}

TEST_F(AnimationClipTest, LoopingEventsPassOncePerLoopInOrder) {
    auto clip = AnimationClip::Parse(R"({"length": 1, "wrapMode": "Loop", "events": [
        {"time": 0, "function": "Start"}, {"time": 0.5, "function": "Mid"}, {"time": 1, "function": "End"}]})", "t");
    // Joins the names of the events passed between two times. With WrapMode::Default the clip's
    // own Loop applies; another mode overrides it.
    auto names = [&](double from, double to, bool first, WrapMode mode = WrapMode::Default) {
        std::vector<const AnimationEvent*> out;
        CollectClipEvents(*clip, mode, from, to, first, out);
        std::string s;
        for (auto* e : out) s += e->functionName + " ";
        return s;
    };
    // An event exactly at the start of the span counts only when first is true. Otherwise the
    // previous span has already delivered it, and it would fire twice.
    EXPECT_EQ(names(0, 0.1, true), "Start ");
    EXPECT_EQ(names(0, 0.1, false), "");
    EXPECT_EQ(names(0.1, 2.2, false), "Mid End Start Mid End Start ") << "an end comes before the next loop's start";
    EXPECT_EQ(names(0.1, 2.2, false, WrapMode::Once), "Mid End ");
    // The turn at 1 fires End once, then the way back meets Mid at 1.5 and Start at 2.
    EXPECT_EQ(names(0.1, 2.2, false, WrapMode::PingPong), "Mid End Mid Start ");
    std::vector<const AnimationEvent*> flood;
    // Ten million loops would give about thirty million events. The bound leaves room for a
    // thousand loops of three events, plus one.
    CollectClipEvents(*clip, WrapMode::Loop, 0, 1e7, false, flood);
    EXPECT_LE(flood.size(), 3001u) << "a stalled frame passes only the last loops";
}

// Each bad entry is dropped on its own and logged with the clip name and its position, so one
// mistake does not cost the rest of the clip. One bad key drops its whole curve, as in curves[1],
// where the second key has fewer components than the first.
TEST_F(AnimationClipTest, MalformedClipEntriesAreLoggedAndSkipped) {
    LogCapture log;
    auto clip = AnimationClip::Parse(R"({"length": -2, "wrapMode": "Sometimes", "curves": [
        {"type": "Transform", "property": "localPosition.x", "keys": [[0, 1], [1, 2]]},
        {"type": "Transform", "property": "localScale", "keys": [[0, [1, 1]], [1, [2]]]},
        {"type": "Transform", "keys": [[0, 1]]}, 7],
      "sprites": [{"type": "Image", "keys": [[0, "../../etc/passwd"]]}],
      "events": [{"time": 1, "function": "X", "int": 1.5}]})", "Anim/Bad");
    EXPECT_EQ(clip->curves.size(), 1u) << "only the sound curve is kept";
    EXPECT_TRUE(clip->sprites.empty());
    EXPECT_TRUE(clip->events.empty());
    for (const char* where : {"Anim/Bad: length", "Anim/Bad: wrapMode", "Anim/Bad: curves[1].keys[1]",
                              "Anim/Bad: curves[2].property: missing", "Anim/Bad: curves[3]",
                              "Anim/Bad: sprites[0].keys[0]", "Anim/Bad: events[0].int"})
        EXPECT_TRUE(log.Contains(where)) << where << "\n" << log.Text();
    // Text that does not parse still gives a clip, an empty one, so callers get an object rather
    // than null.
    auto notJson = AnimationClip::Parse("[1, 2", "Anim/Garbage");
    ASSERT_TRUE(notJson);
    EXPECT_TRUE(notJson->curves.empty());
    EXPECT_TRUE(log.Contains("Anim/Garbage: (file): not valid JSON"));
}

TEST_F(AnimationClipTest, CurveFieldsReadTheClipForm) {
    FieldContext ctx;
    AnimationCurve curve;
    ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(Json::parse(R"({"keys": [[0, 0], [2, 1]]})"), curve, ctx));
    EXPECT_NEAR(curve.Evaluate(1), 0.5f, 1e-5f);
    // A plain string is not a curve. Read must return false without having touched the target.
    EXPECT_FALSE(FieldCodec<AnimationCurve>::Read(Json::parse("\"flat\""), curve, ctx));
    EXPECT_NEAR(curve.Evaluate(1), 0.5f, 1e-5f) << "a value that does not convert keeps the old one";
}

}  // namespace
