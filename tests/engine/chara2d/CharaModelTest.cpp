// The character runtime: reading model templates, evaluating tracks, live models with
// parameters, frame-skipped updates and drawing into a render texture.
#include "../render/RenderFixture.h"

#include "engine/assets/Prefab.h"
#include "engine/chara2d/CharaAnimator.h"
#include "engine/chara2d/CharaLayer.h"
#include "engine/chara2d/CharaModel.h"
#include "engine/chara2d/CharaModelData.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

#include <cmath>

using namespace engine;
using namespace engine::chara2d;

namespace {

// A parent stands before its children, as the parser demands. Track values are added to the part's
// resting pose: the tail rests at 10 degrees and its track swings it from there down to -10 and
// back.
const char* kModel = R"({
  "parameters": [{"id": "Param_Item_001_001_001", "default": 0},
                 {"id": "Param_Half", "default": 0.5, "min": 0, "max": 1}],
  "parts": [
    {"id": "body", "sprite": "", "position": [0, -0.5]},
    {"id": "head", "parent": "body", "position": [0, 1], "scale": [1.2, 1.2]},
    {"id": "hat", "parent": "head", "parameter": "Param_Item_001_001_001"},
    {"id": "tail", "parent": "body", "position": [0.8, 0], "rotation": 10}
  ],
  "animations": [
    {"name": "idle", "duration": 4, "tracks": [
      {"part": "tail", "property": "rotation", "keys": [[0, 0], [2, -20], [4, 0]]},
      {"part": "head", "property": "y", "interp": "smooth", "keys": [[0, 0], [2, 0.1], [4, 0]]},
      {"part": "hat", "property": "opacity", "interp": "step", "keys": [[0, 1], [3, 0.5]]}]},
    {"name": "once", "duration": 1, "loop": false, "tracks": [
      {"part": "body", "property": "x", "keys": [[0, 0], [1, 2]]}]}
  ],
  "defaultAnimation": "idle"
})";

// A failed EXPECT does not stop the test, so null can come back here and a caller that reads the
// data directly has to assert on it first.
std::shared_ptr<CharaModelData> Model() {
    std::string error;
    auto m = CharaModelData::Parse(kModel, &error);
    EXPECT_TRUE(m) << error;
    return m;
}

TEST(CharaModelDataTest, ReadsPartsParametersAndAnimations) {
    auto m = Model();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->parts.size(), 4u);
    // Parents and parameters are kept as indexes into their lists. The hat is part 2, its parent
    // the head is part 1, and its parameter is the first one declared.
    EXPECT_EQ(m->parts[2].parent, 1);
    EXPECT_EQ(m->parts[2].parameter, 0);
    EXPECT_EQ(m->parts[3].rotation, 10);
    EXPECT_EQ(m->parameters[1].defaultValue, 0.5f);
    EXPECT_EQ(m->FindAnimation("nothing")->name, "idle") << "unknown names play the default";
    EXPECT_EQ(m->FindAnimation("once")->loop, false);
}

TEST(CharaModelDataTest, RefusesFaultyTemplatesWithAReason) {
    // The reason is only a piece of the expected error text, so the wording around it can change
    // without breaking the row. Each template is kept small, with the rest of it valid, so that
    // the named fault is the one the parser meets.
    struct Row {
        const char* json;
        const char* reason;
    };
    const Row rows[] = {
        {"", "not JSON"},
        {"[1]", "not a JSON object"},
        {R"({"parts": {}})", "'parts' is not a list"},
        {R"({"parts": [{"sprite": "a"}]})", "a part has no id"},
        {R"({"parts": [{"id": "a"}, {"id": "a"}]})", "listed twice"},
        {R"({"parts": [{"id": "a", "parent": "b"}, {"id": "b"}]})", "not an earlier part"},
        {R"({"parts": [{"id": "a", "parameter": "p"}]})", "not declared"},
        {R"({"parts": [{"id": "a", "position": [1]}]})", "is not [x, y]"},
        {R"({"parts": [{"id": "a", "rotation": "10"}]})", "is not a number"},
        {R"({"parts": [{"id": "a", "rotation": 1e300}]})", "out of range"},
        {R"({"parameters": [{"id": "p", "min": 1, "max": 0}]})", "min is above max"},
        {R"({"animations": [{"name": "a", "duration": 0}]})", "not positive"},
        {R"({"animations": [{"duration": 1}]})", "has no name"},
        {R"({"parts": [{"id": "a"}], "animations": [{"name": "i", "tracks": [{"part": "b", "property": "x", "keys": [[0, 1]]}]}]})",
         "unknown part"},
        {R"({"parts": [{"id": "a"}], "animations": [{"name": "i", "tracks": [{"part": "a", "property": "z", "keys": [[0, 1]]}]}]})",
         "unknown property"},
        {R"({"parts": [{"id": "a"}], "animations": [{"name": "i", "tracks": [{"part": "a", "property": "x", "keys": []}]}]})",
         "has no keys"},
        {R"({"parts": [{"id": "a"}], "animations": [{"name": "i", "tracks": [{"part": "a", "property": "x", "keys": [[1, 0], [0, 1]]}]}]})",
         "go backwards"},
        {R"({"parts": [{"id": "a"}], "animations": [{"name": "i", "tracks": [{"part": "a", "property": "x", "interp": "cubic", "keys": [[0, 0]]}]}]})",
         "unknown interpolation"},
        {R"({"animations": [{"name": "i"}], "defaultAnimation": "walk"})", "is not listed"},
    };
    for (const Row& r : rows) {
        std::string error;
        EXPECT_FALSE(CharaModelData::Parse(r.json, &error)) << r.json;
        EXPECT_NE(error.find(r.reason), std::string::npos) << r.json << " -> " << error;
    }
    // The loop runs up to and including kMaxParts, which gives one part too many. The ids p0, p1,
    // p2 and so on all differ, so the refusal cannot come from the duplicate check instead.
    std::string many = R"({"parts": [)";
    for (size_t i = 0; i <= CharaModelData::kMaxParts; ++i) many += (i ? "," : "") + std::string(R"({"id": "p)") + std::to_string(i) + "\"}";
    std::string error;
    EXPECT_FALSE(CharaModelData::Parse(many + "]}", &error));
    EXPECT_NE(error.find("too many"), std::string::npos) << error;
}

TEST(CharaModelDataTest, TracksInterpolateBetweenTheirKeys) {
    using I = CharaModelData::Interp;
    auto track = [](I interp) {
        CharaModelData::Track t;
        t.interp = interp;
        // Two keys share the time 3, which makes a jump: the value climbs to 10 just before it and
        // is 20 from 3 onwards. Equal times are therefore allowed, while times that go backwards
        // are refused by the parser.
        t.keys = {{1, 0}, {3, 10}, {3, 20}, {5, 0}};
        return t;
    };
    // Before the first key and after the last the end values hold, as at 0 and 9. Linear at 2 is
    // halfway from 0 to 10, so 5. Smooth at 1.5 has u = 0.25 and 3u² - 2u³ = 0.15625, times 10.
    // Step keeps the earlier key: still 0 at 2.9, still 20 at 4.9.
    struct Row {
        I interp;
        float t;
        float v;
    };
    for (Row r : {Row{I::Linear, 0, 0}, {I::Linear, 2, 5}, {I::Linear, 4, 10}, {I::Linear, 9, 0},
                  {I::Smooth, 1.5f, 10 * 0.15625f}, {I::Smooth, 2, 5}, {I::Step, 2.9f, 0}, {I::Step, 4.9f, 20},
                  {I::Linear, 3, 20}})
        EXPECT_NEAR(track(r.interp).Evaluate(r.t), r.v, 1e-4f) << static_cast<int>(r.interp) << " at " << r.t;
}

class CharaModelLiveTest : public RenderFixture {};

TEST_F(CharaModelLiveTest, PartsFollowTheAnimationAndTheParameters) {
    CharaModel* m = CharaModel::Create(Model(), nullptr, "cat");
    ASSERT_TRUE(m->isBuilt());
    ASSERT_NE(m->FindPart("hat"), nullptr);
    // The part objects are nested as the template's parents say, so moving the head carries the
    // hat along.
    EXPECT_EQ(m->FindPart("hat")->transform()->parent(), m->FindPart("head")->transform());
    EXPECT_FALSE(m->IsPartShown("hat")) << "its parameter starts at 0";
    EXPECT_TRUE(m->SetParameter("Param_Item_001_001_001", 1.0f));
    // An undeclared id is turned down with false, whereas a declared one given a value outside its
    // range is accepted and clamped: 7 becomes 1.
    EXPECT_FALSE(m->SetParameter("Param_Item_009_009_009", 1.0f));
    EXPECT_TRUE(m->SetParameter("Param_Half", 7.0f));
    EXPECT_EQ(m->GetParameter("Param_Half"), 1.0f) << "clamped to the range";

    // The clock is set by hand and the pose asked for directly, so the values below do not depend
    // on the length of a frame.
    m->animator()->time = 1.0;  // a quarter of the loop
    m->UpdatePose();
    EXPECT_TRUE(m->IsPartShown("hat"));
    // The tail's track goes from 0 to -20 in 2 seconds, so it gives -10 at 1 second, added to the
    // resting 10.
    EXPECT_NEAR(m->FindPart("tail")->transform()->localEulerAngles().z, 10 - 10, 1e-3f);
    // The smooth track is halfway between its keys 0 and 0.1 here, where easing gives the same
    // 0.05 as a straight line. It is added to the resting height of 1.
    EXPECT_NEAR(m->FindPart("head")->transform()->localPosition().y, 1 + 0.05f, 1e-4f);
    // No track touches the scale, so the template's own value has to survive the pose update.
    EXPECT_NEAR(m->FindPart("head")->transform()->localScale().x, 1.2f, 1e-5f);

    m->animator()->time = 4.0 * 1000 + 3.5;  // loops: the same as 3.5 s
    m->UpdatePose();
    // Between the keys at 2 and 4 seconds the tail turns from -20 back to 0; at 3.5 three quarters
    // of that are done, which leaves -5.
    EXPECT_NEAR(m->FindPart("tail")->transform()->localEulerAngles().z, 10 - 5, 1e-3f);
    m->SetParameter("Param_Item_001_001_001", 0.0f);
    // The hat's visibility is checked after a pose update, once the changed parameter has been
    // applied together with the animation.
    m->UpdatePose();
    EXPECT_FALSE(m->IsPartShown("hat"));

    m->animator()->Play("once");
    // The time lies far past the duration of 1 second. Had it looped, 7 would have wrapped to the
    // start and x would be 0 instead of 2.
    m->animator()->time = 7;
    m->UpdatePose();
    EXPECT_NEAR(m->FindPart("body")->transform()->localPosition().x, 2, 1e-5f) << "a non-looping one holds its end";
}

TEST_F(CharaModelLiveTest, ASwitchedOffModelIsNotUpdatedWhileItsClockRuns) {
    CharaModel* m = CharaModel::Create(Model(), nullptr, "cat");
    // Two frames let the model take a pose first, so the count and the clock saved next come from
    // a running model.
    Frames(2);
    const int poses = m->poseCount();
    const double time = m->animator()->time;
    m->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(m->poseCount(), poses);
    // The clock belongs to the animator, a component of its own that stays enabled, so three
    // frames of 0.1 s still add up.
    EXPECT_NEAR(m->animator()->time, time + 0.3, 1e-6);
    const float frozen = m->FindPart("tail")->transform()->localEulerAngles().z;
    m->SetEnabled(true);
    Frames(1);
    // One frame gives one pose: the frames missed while it was off are not made up one by one, the
    // model goes straight to the current time.
    EXPECT_EQ(m->poseCount(), poses + 1);
    EXPECT_NE(m->FindPart("tail")->transform()->localEulerAngles().z, frozen) << "catches up with the clock";
}

TEST_F(CharaModelLiveTest, ACopyTakesOverTheCopiedPartsAndATemplateBuildsItsOwn) {
    CharaModel* m = CharaModel::Create(Model(), nullptr, "cat");
    // The source model is already built, so the copy arrives with its part objects in place and
    // has to adopt them instead of building a second set.
    GameObject* copy = Instantiate(m->gameObject(), nullptr, false);
    Frames(1);
    auto* cm = copy->GetComponent<CharaModel>();
    ASSERT_NE(cm, nullptr);
    EXPECT_TRUE(cm->isBuilt());
    EXPECT_EQ(copy->transform()->childCount(), 1) << "one Parts object, not two";
    // The copy's lookup must lead to its own tail. If it still held the source's parts, animating
    // the copy would move the other model.
    EXPECT_NE(cm->FindPart("tail"), m->FindPart("tail"));
    EXPECT_EQ(cm->FindPart("tail")->transform()->root(), copy->transform());

    // A template that names the model file by its resource path.
    LogCapture log;
    // Here the model is given by path and there is no ready data, so building depends on the file
    // being found. The component itself still has to exist when it is not.
    auto prefab = Prefab::FromJson(Json::parse(R"({"name": "m", "components": [{"type": "CharaAnimator"},
        {"type": "CharaModel", "model": "Chara2D/NoSuchModel", "sortingOrder": 5}]})"), "test");
    ASSERT_TRUE(prefab);
    GameObject* go = Instantiate(prefab, nullptr, false);
    EXPECT_FALSE(go->GetComponent<CharaModel>()->isBuilt()) << "no model file, nothing built";
}

TEST_F(CharaModelLiveTest, ACharacterCameraDrawsItsLayerIntoARenderTexture) {
    // The two cameras split the layers between them: the main one draws all but the masked layer,
    // the character camera draws nothing else.
    camera->cullingMask = ~kMask;
    auto rt = RenderTexture::Create(64, 64, "Live2DTex_test");
    auto* camGo = GameObject::Create("Live2D Camera");
    // Standing 50 units to the side keeps the stray sprite at the origin out of this camera's
    // view, which reaches from x = 49 to 51.
    camGo->transform()->SetPosition({50, 0, -10});
    auto* charaCam = camGo->AddComponent<Camera>();
    // Half the view height is 1 unit, so 2 units cover the 64 pixels of the texture, 32 pixels
    // each.
    charaCam->orthographicSize = 1;
    charaCam->cullingMask = kMask;
    charaCam->targetTexture = rt;
    charaCam->backgroundColor = Color::clear();

    auto* holder = GameObject::Create("display");
    holder->transform()->SetPosition({50, 0, 0});
    CharaModel* m = CharaModel::Create(Model(), holder->transform(), "cat");
    auto* body = m->FindPart("body")->AddComponent<SpriteRenderer>();
    body->sprite = SolidSprite(Color::red(), 50, 50);
    // The layer is set after the model is created and the renderer added, so that the part objects
    // under the holder get it too.
    SetLayerRecursively(holder, kLayer);
    // The same picture also sits where the main camera looks, on the model's layer.
    auto* stray = AddSprite("stray", SolidSprite(Color::red()), {0, 0, 0});
    stray->gameObject()->layer = kLayer;

    // The frame has to be drawn before either picture is read; this one call serves both the
    // texture and the main camera's checks.
    CaptureFrame();
    Color c = rt->ReadPixel(32, 48);  // the body sits 0.5 below the centre: 16 px at 32 px a unit
    EXPECT_TRUE(Near(c, Color::red())) << ColorText(c);
    // Rows count from the top, so row 2 is well above the body and must still show the clear
    // background.
    EXPECT_TRUE(Near(rt->ReadPixel(32, 2), Color::clear())) << ColorText(rt->ReadPixel(32, 2));
    EXPECT_TRUE(Near(PixelAt({0, 0, 0}), Color::black())) << "the main camera does not draw the layer";
}

}  // namespace
