// The mixer path, on SDL's dummy audio driver (it plays into nothing at real speed).
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/HeadlessTest.h"
#include "AudioTestClips.h"

#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// Fixture for tests that change SDL_AUDIODRIVER. The variable belongs to the whole process, so its
// earlier state is saved before a test and put back afterwards, or later tests would inherit the
// dummy or missing driver.
class AudioDeviceTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        const char* old = std::getenv("SDL_AUDIODRIVER");
        hadDriver_ = old != nullptr;
        // Copied into a string because the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        if (old) oldDriver_ = old;
    }
    void TearDown() override {
        HeadlessTest::TearDown();  // closes the device before the driver setting goes back
        // An unset variable and one set to an empty string are different states, which is why the
        // flag is kept beside the text.
        if (hadDriver_) setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }
    static AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip) {
        auto* src = GameObject::Create(name)->AddComponent<AudioSource>();
        src->SetClip(std::move(clip));
        return src;
    }
    bool hadDriver_ = false;
    std::string oldDriver_;
};

TEST_F(AudioDeviceTest, EffectsAndMusicRunOnTheMixerAndFollowTheEngineClock) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::AllowDeviceInHeadless(true);
    AudioSource* sfx = MakeSource("sfx", TestClip("pop", 0.3));
    AudioSource* music = MakeSource("music", TestClip("tune", 1.0));
    music->stream = true;
    music->SetLoop(true);

    sfx->Play();
    // Checked after the first Play, since a sound has to be started before the device is expected
    // to be open. A skip leaves the test body here, and TearDown still restores the driver.
    if (!AudioSystem::deviceOpen()) GTEST_SKIP() << "no dummy audio driver in this SDL";
    sfx->PlayOneShot(TestClip("blip", 0.2), 0.5f);
    music->Play();
    auto voices = AudioSystem::Voices();
    ASSERT_EQ(voices.size(), 3u);
    // The order of the list matters here: the effect's clip, its one-shot, then the music, as they
    // were started.
    EXPECT_GE(voices[0].channel, 0);
    EXPECT_GE(voices[1].channel, 0);
    EXPECT_NE(voices[0].channel, voices[1].channel);
    EXPECT_EQ(voices[2].channel, -1) << "music has its own channel";

    // Part-way starts and pauses on the device, then the clock ends the effects.
    music->SetTime(0.6);
    sfx->Pause();
    sfx->UnPause();
    // Three frames of 0.1 s end both effects (0.3 s and 0.2 s) and carry the music from 0.6 to
    // 0.9.
    Frames(3);
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_EQ(AudioSystem::Voices().size(), 1u);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.9, 1e-4);
    // Five more frames take the music to 1.4 s, which is 0.4 s into the second pass of its 1.0 s
    // clip.
    Frames(5);
    EXPECT_NEAR(music->time(), 0.4, 1e-4) << "the loop wrapped";
    music->Stop();
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 0);
}

TEST_F(AudioDeviceTest, WithoutADeviceSoundsPlaySilentlyOnTime) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem::AllowDeviceInHeadless(true);
    AudioSource* sfx = MakeSource("sfx", TestClip("pop", 0.3));
    LogCapture log;
    sfx->Play();
    EXPECT_FALSE(AudioSystem::deviceOpen());
    EXPECT_TRUE(log.Contains("playing silently")) << log.Text();
    EXPECT_TRUE(sfx->isPlaying());
    Frames(3);
    EXPECT_FALSE(sfx->isPlaying());
    sfx->Play();  // the failure is not retried (or logged) on every sound
    EXPECT_EQ(log.Count("playing silently"), 1);
}

}  // namespace
