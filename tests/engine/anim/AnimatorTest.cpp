/*
 * Runs Animator state machines in a headless engine and checks the current state, the values
 * written to the object and the events received. Most controllers are parsed from JSON text; later
 * tests load them as resources or through prefabs. A frame advances the current state, writes its
 * curves, passes its events and then may take a transition, so a new state first shows on the
 * object one frame later. Play acts at once, without waiting for a frame. Except in the frame rate
 * suite, the expected numbers rest on a step of 0.1 s per frame.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/HeadlessTest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Receives clip events by name.
class AnimEventProbe : public Behaviour {
public:
    // Calls in order of arrival, with the argument after a colon where there is one, such as
    // "OnNumber:16".
    std::vector<std::string> calls;
    // Optional reaction run inside the event call, after the call is recorded. A test uses it to
    // destroy the object while its own animator is delivering the event.
    std::function<void()> onEnd;
    void OnEnd() {
        calls.push_back("OnEnd");
        if (onEnd) onEnd();
    }
    void OnMid() { calls.push_back("OnMid"); }
    void OnText(const std::string& s) { calls.push_back("OnText:" + s); }
    void OnNumber(int n) { calls.push_back("OnNumber:" + std::to_string(n)); }
    void OnOpenAniEnd() { calls.push_back("OnOpenAniEnd"); }
    void OnCloseAniEnd() {
        calls.push_back("OnCloseAniEnd");
        if (onEnd) onEnd();
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
    // Events carry only a function name, so each receiver must be listed here under the text that
    // the clips use.
    static void Methods(auto& m) {
        m("OnEnd", &AnimEventProbe::OnEnd);
        m("OnMid", &AnimEventProbe::OnMid);
        m("OnText", &AnimEventProbe::OnText);
        m("OnNumber", &AnimEventProbe::OnNumber);
        m("OnOpenAniEnd", &AnimEventProbe::OnOpenAniEnd);
        m("OnCloseAniEnd", &AnimEventProbe::OnCloseAniEnd);
    }
};
LUMORA_REGISTER(AnimEventProbe);

// A small state machine: Idle loops; the trigger Go jumps (0.5 s) and the jump returns
// to Idle by exit time; the bool Run switches to Running and back. Each state moves
// localPosition.x to its own value so the active state is visible on the object.
const char* kMachine = R"({
  "parameters": [
    {"name": "Go", "type": "Trigger"},
    {"name": "Run", "type": "Bool"},
    {"name": "Speed", "type": "Float", "default": 0.5},
    {"name": "Mode", "type": "Int", "default": 0}
  ],
  "layers": [{
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": {"length": 1, "wrapMode": "Loop",
        "curves": [{"type": "Transform", "property": "localPosition.x", "keys": [[0, 1], [1, 1]]}]}},
      {"name": "Jump", "clip": {"length": 0.5,
        "curves": [{"type": "Transform", "property": "localPosition.x", "keys": [[0, 2], [0.5, 2]]}]}},
      {"name": "Running", "clip": {"length": 0.4, "loop": true,
        "curves": [{"type": "Transform", "property": "localPosition.x", "keys": [[0, 3], [0.4, 3]]}]}},
      {"name": "Special", "tag": "rare"}
    ],
    "transitions": [
      {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Go", "mode": "If"}]},
      {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "Idle", "to": "Running", "conditions": [{"parameter": "Run", "mode": "If"}]},
      {"from": "Running", "to": "Idle", "conditions": [{"parameter": "Run", "mode": "IfNot"}]},
      {"from": "AnyState", "to": "Special", "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 7}]}
    ]
  }]
})";

// Holds the object and animator under test. Both stay null until a test calls Make or sets them
// itself, and X and In need them set.
class AnimatorTest : public HeadlessTest {
protected:
    GameObject* go = nullptr;
    Animator* animator = nullptr;

    Animator* Make(const char* controllerJson, const std::string& name = "Anim") {
        go = GameObject::Create(name);
        animator = go->AddComponent<Animator>();
        // Enters the default state straight away, so a test can ask for the state before it runs a
        // frame. The second argument is the name given to the parser for this text.
        animator->SetController(AnimatorController::Parse(controllerJson, "test.controller"));
        return animator;
    }
    float X() const { return go->transform()->localPosition().x; }
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
};

// Walks the machine through a trigger, an exit time and a bool. Time in a state counts from the
// frame after the transition, which is why one further frame puts Jump at 0.1 / 0.5 = 0.2.
TEST_F(AnimatorTest, FollowsTriggerExitTimeAndBoolTransitions) {
    Make(kMachine);
    EXPECT_TRUE(In("Idle")) << "the default state is current before any frame";
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 1);

    animator->SetTrigger("Go");
    Frames(1);  // the transition is taken at the end of this frame
    EXPECT_TRUE(In("Jump"));
    EXPECT_FALSE(animator->GetBool("Go")) << "a transition consumes its trigger";
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    Frames(4);  // 0.5 s into the jump: the exit time passes
    EXPECT_TRUE(In("Idle"));

    animator->SetBool("Run", true);
    Frames(1);
    EXPECT_TRUE(In("Running"));
    EXPECT_TRUE(animator->GetBool("Run")) << "bools stay set";
    // 1.0 / 0.4 = 2.5: two full loops and a half. The whole part is kept, so normalizedTime tells
    // how many loops have passed.
    Frames(10);  // 1.0 s of a 0.4 s loop
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-3f) << "loops count on past 1";
    EXPECT_FLOAT_EQ(info.length, 0.4f);
    EXPECT_FLOAT_EQ(X(), 3);

    // A trigger with no transition out of the current state waits until one uses it.
    animator->SetTrigger("Go");
    Frames(2);
    EXPECT_TRUE(In("Running"));
    EXPECT_TRUE(animator->GetBool("Go"));
    // Only one transition is taken per frame here. The first frame leaves Running for Idle, and
    // the waiting trigger moves Idle to Jump on the next.
    animator->SetBool("Run", false);
    Frames(1);
    EXPECT_TRUE(In("Idle"));
    Frames(1);
    EXPECT_TRUE(In("Jump"));
}

TEST_F(AnimatorTest, StateInfoNamesHashesAndAnyState) {
    Make(kMachine);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    // The layer has no name in the JSON, and its states answer to the prefix "Base Layer".
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Jump"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    // Hashes are case sensitive, so a state name must be spelled exactly.
    EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("idle"));

    EXPECT_TRUE(animator->HasState("Running"));
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Jump")));
    EXPECT_FALSE(animator->HasState("Nope"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f) << "parameter defaults";

    animator->Play(Animator::StringToHash("Running"), 0, 0.5f);
    // Info is a snapshot, so it has to be fetched again after each change of state.
    info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Running"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f) << "Play by hash at a normalised time";

    // Parameters can be reached by hash as well as by name; a value set one way is read back the
    // other way.
    int modeHash = Animator::StringToHash("Mode");
    animator->SetInteger(modeHash, 7);
    EXPECT_EQ(animator->GetInteger("Mode"), 7);
    Frames(1);
    info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Special"));
    EXPECT_TRUE(info.IsTag("rare"));
    // Mode is still 7, so the any-state condition holds on each of these frames. A restart would
    // put the time back to 0. Special has no clip and its time runs as if it were one second long,
    // so 0.3 s gives 0.3.
    Frames(3);
    EXPECT_TRUE(In("Special")) << "an any-state transition does not restart its own target";
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, PlayKeepsACurrentStateUnlessGivenATime) {
    Make(kMachine);
    Frames(5);
    float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Without a time, asking for the current state changes nothing. An explicit time of 0 restarts
    // it, so callers that want a replay must pass one.
    animator->Play("Idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    animator->Play("Idle", 0, 0);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    LogCapture log;
    // An unknown state is logged and the current one goes on.
    animator->Play("Missing");
    EXPECT_TRUE(log.Contains("state 'Missing' not found"));
    EXPECT_TRUE(In("Idle"));
}

// A holds x at 0 and B holds it at 10, so x / 10 is the weight of B. No default state is named,
// and the machine starts in A, the first one listed.
TEST_F(AnimatorTest, CrossFadeBlendsBothStatesLinearly) {
    Make(R"({"layers": [{"states": [
      {"name": "A", "clip": {"length": 1, "loop": true, "curves": [
        {"type": "Transform", "property": "localPosition.x", "keys": [[0, 0], [1, 0]]}]}},
      {"name": "B", "clip": {"length": 1, "loop": true, "curves": [
        {"type": "Transform", "property": "localPosition.x", "keys": [[0, 10], [1, 10]]},
        {"type": "Transform", "property": "localScale.y", "keys": [[0, 3], [1, 3]]}]}}
    ]}]})");
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 0);
    animator->CrossFade("B", 1.0f);
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A")) << "the source stays current while blending";
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("B"));
    // A tenth of the fade has passed: 0 * 0.9 + 10 * 0.1 = 1. Four more frames bring the weight to
    // 0.5 and x to 5.
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    Frames(4);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    // A has no curve for the scale, so B has nothing to blend with except the value on the object,
    // which was 1. Half way it must lie between 1 and 3, not jump to 3.
    float scaleMid = go->transform()->localScale().y;
    EXPECT_GT(scaleMid, 1.0f) << "a property only the target drives moves from its current value";
    EXPECT_LT(scaleMid, 3.0f);
    Frames(5);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
    // B started with the fade and not after it, so its one second clip has been played through
    // once when it becomes current.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4f)
        << "the target ran during the fade";
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FLOAT_EQ(go->transform()->localScale().y, 3);
}

TEST_F(AnimatorTest, EventsPassTheirArgumentsAndDisabledAnimatorsStandStill) {
    Make(R"({"layers": [{"states": [{"name": "S", "clip": {"length": 0.3, "events": [
        {"time": 0.05, "function": "OnText", "string": "cat"},
        {"time": 0.1, "function": "OnNumber", "int": 16},
        {"time": 0.3, "function": "OnEnd"}]}}]}]})");
    auto* probe = go->AddComponent<AnimEventProbe>();
    // 0.2 s passes the events at 0.05 and 0.1. The first lies inside a frame rather than on its
    // edge and must not be lost.
    Frames(2);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"OnText:cat", "OnNumber:16"}));
    animator->SetEnabled(false);
    // Half a second would carry the clip well past its end if time still counted while disabled.
    Frames(5);
    EXPECT_EQ(probe->calls.size(), 2u);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f / 0.3f, 1e-4f)
        << "the state is kept while disabled";
    animator->SetEnabled(true);
    // Continues from 0.2 s to 0.3 s and so reaches the end event. Had enabling restarted the
    // state, this frame would give "OnNumber:16" instead.
    Frames(1);
    EXPECT_EQ(probe->calls.back(), "OnEnd");
}

// The clip gives no length, so it runs to its last key at 0.4 s. Paths such as "Body/Arm" go down
// through child names from the animator's object.
TEST_F(AnimatorTest, ActiveAndChildCurvesAndSpeed) {
    Make(R"({"layers": [{"states": [{"name": "S", "clip": {"curves": [
        {"path": "Badge", "type": "GameObject", "property": "active", "keys": [[0, 0], [0.15, 1]]},
        {"path": "Body/Arm", "type": "Transform", "property": "localEulerAngles.z", "keys": [[0, 0], [0.4, 90]]}]}}]}]})");
    GameObject* badge = GameObject::Create("Badge");
    badge->transform()->SetParent(go->transform());
    // Starts switched off because the curve must be able to turn on a child that is inactive.
    badge->SetActive(false);
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(go->transform());
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(body->transform());
    animator->speed = 2;
    // At 0.2 s the badge is past its key at 0.15, and the arm has turned 90 * 0.2 / 0.4 = 45
    // degrees.
    Frames(1);  // 0.2 s of clip time
    EXPECT_TRUE(badge->activeSelf()) << "an inactive child is still found and switched";
    EXPECT_NEAR(arm->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    animator->Play("S", 0, 0);
    animator->speed = 1;
    // 0.1 s lies before the key at 0.15. Linear blending would give about 0.67 here, but an active
    // curve steps, so the value is still 0 and the badge goes off again.
    Frames(1);
    EXPECT_FALSE(badge->activeSelf()) << "the switch holds its key's value until the next key";
}

// An end event fires exactly once per pass, whatever the frame time.
struct StepCase {
    // Seconds per frame for this run.
    float dt;
    int frames;      // how long to run: past 1.1 s, clear of any loop boundary
    int loopEvents;  // loop ends passed in that time by a 0.2 s looping clip
};

class AnimatorFrameRateTest : public HeadlessTest, public ::testing::WithParamInterface<StepCase> {
protected:
    // Starts the engine with the step under test and does not call the base SetUp.
    void SetUp() override { StartEngine(GetParam().dt); }
};

// Runs a clip that ends and one that loops side by side with the same length and event. The first
// must fire once in the whole run, the second once for each loop end it passes.
TEST_P(AnimatorFrameRateTest, EndEventFiresOncePerPass) {
    auto make = [](const char* name, bool loop) {
        GameObject* g = GameObject::Create(name);
        auto* a = g->AddComponent<Animator>();
        std::string json = std::string(R"({"layers": [{"states": [{"name": "S", "clip": {"length": 0.2, "loop": )") +
                           (loop ? "true" : "false") + R"(, "events": [{"time": 0.2, "function": "OnEnd"}]}}]}]})";
        a->SetController(AnimatorController::Parse(json, "test"));
        return g->AddComponent<AnimEventProbe>();
    };
    AnimEventProbe* once = make("once", false);
    AnimEventProbe* looped = make("looped", true);
    int run = 0;
    // With a step of 0.5 s the very first frame passes the end, so there is no earlier moment to
    // check.
    if (GetParam().dt < 0.2f) {
        // Rounds down, so at most 0.15 s has run: at 30 frames a second 4.5 becomes 4 frames,
        // about 0.13 s.
        run = static_cast<int>(0.15f / GetParam().dt);
        Frames(run);
        EXPECT_EQ(once->Count("OnEnd"), 0) << "not before the clip's end";
    }
    // The frames already run are taken off, so the total matches the table.
    Frames(GetParam().frames - run);
    EXPECT_EQ(once->Count("OnEnd"), 1);
    EXPECT_EQ(looped->Count("OnEnd"), GetParam().loopEvents);
}

// 34 frames of 1/30 s and 68 of 1/60 s both give about 1.13 s, which passes five ends of a 0.2 s
// loop. Three frames of 0.5 s give 1.5 s and seven ends, so one frame has to deliver several.
INSTANTIATE_TEST_SUITE_P(Steps, AnimatorFrameRateTest,
                         ::testing::Values(StepCase{1.0f / 30, 34, 5}, StepCase{1.0f / 60, 68, 5},
                                           StepCase{0.5f, 3, 7}),
                         [](const auto& info) {
                             // Cut to whole milliseconds, giving Frame33ms, Frame16ms and
                             // Frame500ms. Names within a suite must be unique, so a new step
                             // needs a different whole number.
                             return "Frame" + std::to_string(static_cast<int>(info.param.dt * 1000)) + "ms";
                         });

TEST_F(AnimatorTest, SharedPopupControllerScalesFadesAndReportsTheEnds) {
    auto popup = Resources::Load<AnimatorController>("Anim/PopupWindow");
    ASSERT_TRUE(popup);
    // The resource is found with or without its file extension.
    EXPECT_EQ(Resources::Load<AnimatorController>("Anim/PopupWindow.controller")->layers.size(), 1u);
    go = GameObject::Create("content");
    animator = go->AddComponent<Animator>();
    animator->SetController(popup);
    auto* probe = go->AddComponent<AnimEventProbe>();
    Frames(3);
    EXPECT_TRUE(probe->calls.empty()) << "the default state drives nothing";
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1);

    animator->Play("PopupOpen");
    // Set after Play and before the next frame, so the clip's first write must replace the zero on
    // each axis, z included.
    go->transform()->SetLocalScale({0, 0, 0});  // as the window does: the clip scales it up
    Frames(1);
    // One frame is half of the 0.2 s clip. Easing out gives 0.75 at that point, so the scale from
    // 0.8 to 1 stands at 0.95.
    EXPECT_NEAR(go->transform()->localScale().x, 0.8f + 0.2f * 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().z, 1);
    Frames(5);
    EXPECT_EQ(probe->Count("OnOpenAniEnd"), 1);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1) << "the last frame is written";

    // Tests false once the object has been destroyed, which a plain pointer could not show.
    Ref<GameObject> ref(go);
    int closeEnds = 0;
    // Switches off and destroys the object from within its own clip event, so the animator has to
    // get through the rest of its update afterwards. The short delay puts the destruction after
    // the callback, and the counter shows that the end is not reported twice.
    probe->onEnd = [this, &closeEnds] {
        ++closeEnds;
        go->SetActive(false);
        Object::Destroy(go, 0.01f);
    };
    animator->Play("PopupClose");
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(closeEnds, 1);
}

TEST_F(AnimatorTest, PrefabFieldsNameTheControllerAndTheClock) {
    auto prefab = Prefab::FromJson(Json::parse(R"({"name": "Win", "components": [
        {"type": "Animator", "controller": "Anim/PopupWindow", "updateMode": "UnscaledTime", "speed": 1}]})"));
    GameObject* w = Instantiate(prefab);
    auto* a = w->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->runtimeAnimatorController());
    EXPECT_EQ(a->updateMode, Animator::UpdateMode::UnscaledTime);
    // Stops scaled time, so any progress must come from the unscaled clock: 0.1 s of a 0.2 s clip
    // is 0.5.
    Time::SetTimeScale(0);
    a->Play("PopupOpen");
    Frames(1);
    // The time scale is global, so it is put back before the checks.
    Time::SetTimeScale(1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f) << "real time runs at time scale 0";
    // Copying a live object gives the copy the same controller object, not a second one.
    GameObject* copy = Instantiate(w);
    EXPECT_EQ(copy->GetComponent<Animator>()->runtimeAnimatorController(), a->runtimeAnimatorController());
}

// Gives each test a resource folder of its own for broken files, listed ahead of the regular
// resources.
class AnimatorFilesTest : public HeadlessTest {
protected:
    std::string root;
    void SetUp() override {
        HeadlessTest::SetUp();
        root = tempDir() + "/res";
        // Opening a file for writing does not create folders, so Anim has to exist before Write is
        // called.
        std::filesystem::create_directories(root + "/Anim");
        Resources::SetRoots({root, LUMORA_RESOURCE_DIR});
    }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // can be loaded at once.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root + "/" + rel) << text; }
};

TEST_F(AnimatorFilesTest, MalformedFilesAreReportedAndLeaveTheDefaultState) {
    Write("Anim/Broken.controller", "{ not json");
    Write("Anim/BadClip.anim", R"({"curves": [
        {"type": "Transform", "property": "localPosition.x", "keys": [[0, 1], [0.5, "far"]]},
        {"type": "Transform", "property": "localPosition.y", "keys": [[0, 4], [0.5, 4]]},
        {"property": "localScale.x", "keys": [[0, 1]]}],
      "events": [{"time": -1, "function": "OnEnd"}, {"time": 0.5}]})");
    // Each transition has a different fault: an unknown parameter, an unknown target, and a
    // comparison that does not suit a trigger.
    Write("Anim/Partial.controller", R"({
      "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Bad", "type": "Vector"}],
      "layers": [{"defaultState": "Rest", "states": [
          {"name": "Rest", "clip": "Anim/BadClip"},
          {"name": "Away", "clip": "Anim/NoSuchClip", "speed": "fast"}],
        "transitions": [
          {"from": "Rest", "to": "Away", "conditions": [{"parameter": "Missing", "mode": "If"}]},
          {"from": "Rest", "to": "Nowhere", "conditions": [{"parameter": "Go", "mode": "If"}]},
          {"from": "Rest", "to": "Away", "conditions": [{"parameter": "Go", "mode": "Greater"}]}]}]})");
    // Must exist before the first load, because the faults are logged while the files are read.
    LogCapture log;

    auto broken = Resources::Load<AnimatorController>("Anim/Broken");
    ASSERT_TRUE(broken) << "a broken file still gives a controller (cached, so logged once)";
    EXPECT_TRUE(log.Contains("Anim/Broken: (file): not valid JSON"));
    GameObject* a = GameObject::Create("a");
    auto* anim = a->AddComponent<Animator>();
    anim->SetController(broken);
    // The controller has no states or parameters. Playing and setting a trigger must pass without
    // effect, which leaves the state name empty.
    anim->Play("Anything");
    anim->SetTrigger("Go");
    Frames(2);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "");

    auto partial = Resources::Load<AnimatorController>("Anim/Partial");
    // Faults inside a clip are logged under the clip's name, even though the controller caused it
    // to load; faults in the controller are logged under its own.
    for (const char* where :
         {"Anim/Partial: parameters[1].type", "Anim/BadClip: curves[0].keys[1]", "Anim/BadClip: curves[2].type: missing",
          "Anim/BadClip: events[0].time", "Anim/BadClip: events[1].function: missing",
          "Anim/Partial: layers[0].states[1].clip: cannot load 'Anim/NoSuchClip'",
          "Anim/Partial: layers[0].states[1].speed", "Anim/Partial: layers[0].transitions[0].conditions[0].parameter",
          "Anim/Partial: layers[0].transitions[1].to", "Anim/Partial: layers[0].transitions[2].conditions[0].mode"})
        EXPECT_TRUE(log.Contains(where)) << where << "\n" << log.Text();

    GameObject* b = GameObject::Create("b");
    auto* anim2 = b->AddComponent<Animator>();
    anim2->SetController(partial);
    // Go is a valid parameter, so the machine would leave Rest if one of the transitions that use
    // it had been kept without its faulty part.
    anim2->SetTrigger("Go");
    Frames(2);
    EXPECT_TRUE(anim2->GetCurrentAnimatorStateInfo(0).IsName("Rest")) << "every broken transition was left out";
    EXPECT_FLOAT_EQ(b->transform()->localPosition().y, 4) << "the clip's sound curve still plays";
    EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 0) << "the broken curve was left out";
    anim2->Play("Away");
    Frames(1);
    EXPECT_TRUE(anim2->GetCurrentAnimatorStateInfo(0).IsName("Away")) << "a state without its clip still plays";

    // A prefab that names a missing controller gives an animator without one.
    auto prefab = Prefab::FromJson(
        Json::parse(R"({"name": "P", "components": [{"type": "Animator", "controller": "Anim/Nothing"}]})"), "UI/P");
    GameObject* p = Instantiate(prefab);
    ASSERT_NE(p->GetComponent<Animator>(), nullptr);
    EXPECT_FALSE(p->GetComponent<Animator>()->runtimeAnimatorController());
    // An animator without a controller must also get through a frame.
    Frames(1);
}

}  // namespace
