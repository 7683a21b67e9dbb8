/*
 * Drives the Animation component frame by frame and checks where the object ends up, which clips
 * count as playing and how often the end event arrives. Clips built from text move localPosition.x
 * from 0 to a different end value each, so the position shows both the clip and its progress. A
 * probe on the same object counts the end events. The expected numbers rest on a step of 0.1 s per
 * frame.
 */
#include "engine/anim/Animation.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/HeadlessTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class LegacyEventProbe : public Behaviour {
public:
    int ends = 0;
    void OnCallbackAniEnd() { ++ends; }
    // Ties the text used as "function" in a clip to the member it calls; an event finds its
    // receiver by this name.
    static void Methods(auto& m) { m("OnCallbackAniEnd", &LegacyEventProbe::OnCallbackAniEnd); }
};
LUMORA_REGISTER(LegacyEventProbe);

// Builds a clip that moves x linearly from 0 to value. The same text is used for the length, the
// last key and the event time, so all three fall on exactly the same moment.
std::shared_ptr<AnimationClip> Clip(const char* name, float value, float length, const char* wrap = "Once") {
    auto clip = AnimationClip::Parse(std::string(R"({"length": )") + std::to_string(length) + R"(, "wrapMode": ")" +
                                         wrap + R"(", "curves": [{"type": "Transform", "property": "localPosition.x",
        "keys": [[0, 0], [)" + std::to_string(length) +
                                         ", " + std::to_string(value) + R"(]]}],
        "events": [{"time": )" + std::to_string(length) +
                                         R"(, "function": "OnCallbackAniEnd"}]})",
                                     name);
    clip->name = name;
    return clip;
}

class AnimationTest : public HeadlessTest {
protected:
    GameObject* go = nullptr;
    Animation* anim = nullptr;
    LegacyEventProbe* probe = nullptr;
    void SetUp() override {
        HeadlessTest::SetUp();
        go = GameObject::Create("piece");
        anim = go->AddComponent<Animation>();
        // Keeps the object still until a test calls Play, so that frame counts start from a known
        // point.
        anim->playAutomatically = false;
        anim->AddClip(Clip("Fall", 10, 0.4f), "Fall");
        anim->AddClip(Clip("TouchDown", 20, 0.4f), "TouchDown");
        anim->AddClip(Clip("Spin", 30, 0.2f, "Loop"), "Spin");
        probe = go->AddComponent<LegacyEventProbe>();
    }
    float X() const { return go->transform()->localPosition().x; }
};

TEST_F(AnimationTest, PlaysAClipToItsEndOnceAndStops) {
    EXPECT_EQ(anim->GetClipCount(), 3);
    EXPECT_FALSE(anim->isPlaying());
    ASSERT_TRUE(anim->Play("Fall"));
    EXPECT_TRUE(anim->IsPlaying("Fall"));
    // 0.2 s of a 0.4 s clip is half way, so x is half of 10.
    Frames(2);
    EXPECT_NEAR(X(), 5, 1e-4f);
    EXPECT_NEAR((*anim)["Fall"]->normalizedTime(), 0.5f, 1e-4f);
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 10) << "the last frame is written";
    EXPECT_EQ(probe->ends, 1);
    EXPECT_FALSE(anim->isPlaying());
    // The clip has ended, so further frames must not fire its end event again.
    Frames(3);
    EXPECT_EQ(probe->ends, 1);
    EXPECT_FALSE(anim->Play("Nope"));
}

TEST_F(AnimationTest, CrossFadeHandsOverAndRestartsAClipAskedAgain) {
    anim->Play("Fall");
    Frames(2);  // x = 5
    anim->CrossFade("TouchDown", 0.2f);
    Frames(1);
    // Fall at 0.3 s (7.5) weighs 0.5, TouchDown at 0.1 s (5) weighs 0.5.
    EXPECT_NEAR(X(), 6.25f, 1e-3f);
    EXPECT_TRUE(anim->IsPlaying("Fall"));
    // The fade of 0.2 s is over, so TouchDown alone sets x: 20 * 0.2 / 0.4 = 10.
    Frames(1);
    EXPECT_FALSE(anim->IsPlaying("Fall")) << "faded out";
    EXPECT_NEAR(X(), 10, 1e-3f);

    anim->CrossFade("TouchDown", 0.2f);  // asked again while playing: starts over
    EXPECT_FLOAT_EQ((*anim)["TouchDown"]->time, 0);
    // After the restart only 0.1 s has run, giving 20 * 0.1 / 0.4 = 5. Nothing of the earlier
    // position at 10 is blended in.
    Frames(1);
    EXPECT_NEAR(X(), 5, 1e-3f);
}

TEST_F(AnimationTest, LoopingClipsKeepPlayingAndFireEachLoop) {
    anim->Play("Spin");
    Frames(5);  // 0.5 s of a 0.2 s loop
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    // The ends at 0.2 s and 0.4 s have passed; the one at 0.6 s has not.
    EXPECT_EQ(probe->ends, 2);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    Frames(2);
    EXPECT_EQ(probe->ends, 2);
}

TEST_F(AnimationTest, WrapModeOverrideAndPlayAutomaticallyFromAPrefab) {
    auto prefab = Prefab::FromJson(Json::parse(R"({"name": "Statue", "active": false, "components": [
        {"type": "Animation", "clip": "Anim/PopupOpen",
         "clips": ["Anim/PopupClose", {"name": "Close2", "clip": "Anim/PopupClose"}],
         "wrapMode": "ClampForever"}]})"));
    GameObject* statue = Instantiate(prefab);
    auto* a = statue->GetComponent<Animation>();
    ASSERT_NE(a, nullptr);
    // The default clip counts along with the two listed ones. The same asset may appear twice as
    // long as the names differ.
    EXPECT_EQ(a->GetClipCount(), 3);
    EXPECT_EQ(a->wrapMode, WrapMode::ClampForever);
    // The prefab is inactive, so automatic play has to wait for the object to be enabled.
    EXPECT_FALSE(a->isPlaying());
    statue->SetActive(true);  // playAutomatically: enabling plays the default clip
    EXPECT_TRUE(a->IsPlaying("PopupOpen"));
    Frames(5);
    EXPECT_TRUE(a->IsPlaying("PopupOpen")) << "ClampForever holds the end and goes on playing";
    EXPECT_FLOAT_EQ(statue->transform()->localScale().x, 1);
}

}  // namespace
