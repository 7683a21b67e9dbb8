/*
 * Checks playback rules against the engine clock, with no audio device open. Tests build a source
 * on a new game object, start clips, step time with Frames at 0.1 s a frame, and then read the
 * state back from the source or from the voice list of AudioSystem. Expected times are therefore
 * exact multiples of the step, with a small tolerance for rounding. The later tests cover how
 * voices compete for channels and what happens to them when a source is disabled, copied or
 * destroyed.
 */
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/HeadlessTest.h"
#include "AudioTestClips.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

class AudioSourceTest : public HeadlessTest {
protected:
    // The clip may be left out for a source that just plays one-shots, as those bring their own
    // clip.
    AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip = nullptr) {
        GameObject* go = GameObject::Create(name);
        auto* src = go->AddComponent<AudioSource>();
        src->SetClip(std::move(clip));
        return src;
    }
    // Counts voices by the name of their source, so several objects that share a name are added
    // together. The pool test relies on this for its loops.
    static int VoicesOf(const std::string& source) {
        auto v = AudioSystem::Voices();
        return static_cast<int>(std::count_if(v.begin(), v.end(), [&](auto& i) { return i.source == source; }));
    }
};

// What game code sees from its own Update: a clip started at frame F is playing at
// the Updates of frames F+1..F+4 (0.1..0.4 s later) and over at F+5 (0.5 s).
class PlaysAndWatches : public Behaviour {
public:
    AudioSource* source = nullptr;
    bool played = false;
    std::vector<std::pair<bool, double>> seen;  // isPlaying, time; one per Update after playing
    void Update() override {
        // The first Update starts the clip and returns without a sample, so seen[0] belongs to the
        // following frame, 0.1 s into the clip. The source must be set before the first frame, as
        // it is used without a check.
        if (!played) {
            played = true;
            source->Play();
            return;
        }
        seen.emplace_back(source->isPlaying(), source->time());
    }
};

TEST_F(AudioSourceTest, AClipPlaysUntilItsLengthOfEngineTimeHasPassed) {
    AudioSource* src = MakeSource("speaker", TestClip("half", 0.5));
    auto* watcher = src->gameObject()->AddComponent<PlaysAndWatches>();
    watcher->source = src;
    // One frame to start the clip and seven to watch it: four samples while it plays and three
    // after its end.
    Frames(1 + 7);
    ASSERT_EQ(watcher->seen.size(), 7u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(watcher->seen[k].first) << "0." << k + 1 << " s after the start";
        EXPECT_NEAR(watcher->seen[k].second, 0.1 * (k + 1), 1e-4);
    }
    for (int k = 4; k < 7; ++k) {
        EXPECT_FALSE(watcher->seen[k].first) << "frame " << k + 1 << " after the start";
        EXPECT_EQ(watcher->seen[k].second, 0.0);
    }
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 0);
    EXPECT_FALSE(AudioSystem::deviceOpen()) << "headless runs open no audio device";
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndWrapsAndEndsItsPassWhenLoopIsTurnedOff) {
    AudioSource* src = MakeSource("music", TestClip("half", 0.5));
    src->SetLoop(true);
    src->Play();
    // Twelve frames are 1.2 s, which is two full passes of 0.5 s and 0.2 s of the third.
    Frames(12);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.2, 1e-4);

    src->SetLoop(false);  // the current pass (0.2 of 0.5 s) is the last
    Frames(2);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.4, 1e-4);
    Frames(1);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerAndEachEndsOnItsOwn) {
    auto clip = TestClip("pop", 0.3);
    AudioSource* src = MakeSource("sfx");
    src->PlayOneShot(clip);
    src->PlayOneShot(clip);
    Frames(2);
    // This one starts 0.2 s after the others, so it is 0.1 s old when they end and needs two more
    // frames to reach its own 0.3 s.
    src->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(VoicesOf("sfx"), 3);
    EXPECT_TRUE(src->isPlaying()) << "one-shots count as playing (a busy pool source)";
    EXPECT_EQ(src->time(), 0.0) << "one-shots leave the main clip alone";

    Frames(1);  // the first two reach 0.3 s
    EXPECT_EQ(VoicesOf("sfx"), 1);
    EXPECT_TRUE(src->isPlaying());
    Frames(2);
    EXPECT_EQ(VoicesOf("sfx"), 0);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, StopSilencesTheMainClipAndEveryOneShot) {
    AudioSource* src = MakeSource("sfx", TestClip("long", 2.0));
    src->Play();
    // The clips are far longer than the single frame that follows, so the voices can end here
    // through Stop and not by running out.
    src->PlayOneShot(TestClip("pop", 1.0));
    src->PlayOneShot(TestClip("pop", 1.0));
    Frames(1);
    EXPECT_EQ(VoicesOf("sfx"), 3);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(VoicesOf("sfx"), 0);
    EXPECT_EQ(src->time(), 0.0);

    src->Play();  // a stopped source plays again from the start
    Frames(1);
    EXPECT_NEAR(src->time(), 0.1, 1e-4);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource* src = MakeSource("music", TestClip("half", 0.5));
    src->Play();
    Frames(2);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    // These ten frames are twice the length of the clip. If paused time counted, the clip would be
    // over before UnPause.
    Frames(10);
    EXPECT_NEAR(src->time(), 0.2, 1e-4) << "time stands still while paused";
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    Frames(2);
    EXPECT_NEAR(src->time(), 0.4, 1e-4);
    Frames(1);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, SeekingMovesTheEnd) {
    AudioSource* src = MakeSource("music", TestClip("second", 1.0));
    src->Play();
    src->SetTime(0.75);
    // From 0.75 the clip has 0.25 s left: two frames reach 0.95 and the third passes the end at
    // 1.0. Without the seek it would still be at 0.3 s by then.
    Frames(2);
    EXPECT_NEAR(src->time(), 0.95, 1e-4);
    Frames(1);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, VoicesMixAtSourceVolumeTimesOneShotScaleWithMuteAndRange) {
    // The last case shows where the limit applies: 0.5 * 3.0 = 1.5 is cut to 1.0 after
    // multiplying. Limiting the scale to 1 beforehand would give 0.5. A negative volume counts as
    // 0, and mute wins over both factors.
    struct Case {
        float volume;
        bool mute;
        float scale;
        float expected;
    } cases[] = {
        {0.8f, false, 1.0f, 0.8f},  {0.8f, false, 0.5f, 0.4f}, {0.8f, true, 1.0f, 0.0f},
        {2.0f, false, 1.0f, 1.0f},  {-1.0f, false, 1.0f, 0.0f}, {0.5f, false, 3.0f, 1.0f},
    };
    auto clip = TestClip("pop", 1.0);
    for (auto& c : cases) {
        AudioSource* src = MakeSource("sfx");
        src->SetVolume(c.volume);
        src->SetMute(c.mute);
        src->PlayOneShot(clip, c.scale);
        auto voices = AudioSystem::Voices();
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_NEAR(voices[0].volume, c.expected, 1e-6)
            << "volume " << c.volume << " mute " << c.mute << " scale " << c.scale;
        // Ends the one-shot before the next case, which expects to find exactly one voice in the
        // list.
        src->Stop();
    }

    // Changes reach clips that are already sounding.
    AudioSource* src = MakeSource("music", clip);
    src->SetVolume(0.75f);
    src->Play();
    src->SetVolume(0.25f);
    // Index 0 is safe to read as the music, because the sources from the loop above were stopped
    // and it is the one voice left.
    EXPECT_NEAR(AudioSystem::Voices()[0].volume, 0.25f, 1e-6);
    src->SetMute(true);
    EXPECT_EQ(AudioSystem::Voices()[0].volume, 0.0f);
    EXPECT_TRUE(src->isPlaying()) << "a muted source keeps playing";
}

TEST_F(AudioSourceTest, TheEffectPoolIsFixedAndTheOldestNonLoopingVoiceGivesWay) {
    AudioSource* src = MakeSource("sfx");
    AudioSource* music = MakeSource("music", TestClip("bgm", 5.0));
    music->stream = true;
    music->SetLoop(true);
    music->Play();
    // The loop bound is inclusive, so it starts one sound more than there are effect channels.
    // They all start in the same frame, so the oldest is decided by the order of starting and not
    // by clock time; c0 has to go.
    for (int i = 0; i <= AudioSystem::kEffectChannels; ++i) src->PlayOneShot(TestClip("c" + std::to_string(i), 1.0));
    auto voices = AudioSystem::Voices();
    EXPECT_EQ(VoicesOf("sfx"), AudioSystem::kEffectChannels);
    EXPECT_EQ(VoicesOf("music"), 1) << "the music channel is not one of the effect channels";
    EXPECT_TRUE(std::none_of(voices.begin(), voices.end(), [](auto& v) { return v.clip == "c0"; }));

    // Loops are never cut for a new sound: with every channel looping, the new one is dropped.
    src->Stop();
    // These loops are not marked as streamed, so they take effect channels, which the Stop above
    // has just freed. Together they fill the pool while the streamed music goes on beside them.
    std::vector<AudioSource*> loops;
    for (int i = 0; i < AudioSystem::kEffectChannels; ++i) {
        loops.push_back(MakeSource("loop", TestClip("l" + std::to_string(i), 1.0)));
        loops.back()->SetLoop(true);
        loops.back()->Play();
    }
    LogCapture log;
    // There is no non-looping voice to replace, so the request is dropped with a log message and
    // the loops keep their channels.
    src->PlayOneShot(TestClip("late", 0.2));
    EXPECT_EQ(VoicesOf("sfx"), 0);
    EXPECT_EQ(VoicesOf("loop"), AudioSystem::kEffectChannels);
    EXPECT_TRUE(log.Contains("effect channels hold loops"));
}

TEST_F(AudioSourceTest, OneStreamedSourceAtATimeHoldsTheMusicChannel) {
    AudioSource* a = MakeSource("a", TestClip("one", 5.0));
    AudioSource* b = MakeSource("b", TestClip("two", 5.0));
    a->stream = b->stream = true;
    a->Play();
    Frames(1);
    // Starting the second streamed source ends the first, even though that one has played 0.1 s of
    // 5 s. The newcomer wins here, unlike an effect that meets a pool full of loops.
    b->Play();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOneAndADisabledSourceIsSilent) {
    AudioSource* src = MakeSource("speaker", TestClip("one", 2.0));
    src->Play();
    // Changing the clip stops playback and does not carry on with the new one, so a caller has to
    // call Play again.
    src->SetClip(TestClip("two", 2.0));
    EXPECT_FALSE(src->isPlaying());

    src->Play();
    src->gameObject()->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    LogCapture log;
    // Play on an inactive object does nothing except log a message, so code that starts sounds
    // early must activate the object first.
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(log.Contains("disabled audio source"));
}

TEST_F(AudioSourceTest, ATemplateSourceLoadsItsClipAndPlaysOnAwake) {
    // The clip is given as a resource path without an extension, and its name is the last part of
    // that path. This test needs the generated effect to be present among the resources.
    auto prefab = Prefab::FromJson({{"name", "Speaker"},
                                    {"components",
                                     {{{"type", "AudioSource"},
                                       {"clip", "Sound/SE/se_015"},
                                       {"volume", 0.5},
                                       {"loop", true},
                                       {"playOnAwake", true}}}}});
    ASSERT_TRUE(prefab);
    GameObject* go = Instantiate(prefab);
    ASSERT_TRUE(go);
    auto* src = go->GetComponent<AudioSource>();
    ASSERT_TRUE(src);
    ASSERT_TRUE(src->clip()) << "the generated effect is a resource";
    EXPECT_EQ(src->clip()->name, "se_015");
    // No frame has run since Instantiate, so playOnAwake must take effect during that call.
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(src->loop());
    EXPECT_FLOAT_EQ(src->volume(), 0.5f);

    // A copy keeps the same clip; switched off and on again it starts over.
    GameObject* copy = Instantiate(go);
    auto* copied = copy->GetComponent<AudioSource>();
    EXPECT_EQ(copied->clip(), src->clip());
    EXPECT_TRUE(copied->isPlaying());
    // Moves the source on before it is switched off and on, so that a time of 0 afterwards proves
    // a restart and not a resumed position. The 3 frames also keep the final check from passing on
    // a source that had not advanced.
    Frames(3);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.0, 1e-9);
}

TEST_F(AudioSourceTest, ADestroyedSourceFallsSilent) {
    AudioSource* src = MakeSource("speaker", TestClip("one", 2.0));
    src->Play();
    src->PlayOneShot(TestClip("pop", 2.0));
    // The voices are counted one frame later, so silence within the Destroy call itself is not
    // required. Both clips last 2 s, so after 0.1 s they cannot have ended on their own.
    Object::Destroy(src->gameObject());
    Frames(1);
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 0);
}

}  // namespace
