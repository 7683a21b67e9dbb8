#pragma once
// The mixer behind every AudioSource: one music channel (a streamed source) and a pool
// of effect channels. Playback time runs on the engine clock in both modes, so a
// headless run (no device) still sees clips start, loop and end on time.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

// What one sounding clip is doing; for tests and debug panels.
struct AudioVoiceInfo {
    std::string source;  // owner's object name
    std::string clip;
    double time = 0;     // position in the clip, seconds
    float volume = 0;    // effective: source volume x one-shot scale, 0 when muted
    bool loop = false;
    bool oneShot = false;
    bool stream = false;
    bool paused = false;
    int channel = -1;    // mixer channel, -1 without a device (or for the music channel)
};

class AudioSystem {
public:
    static constexpr int kEffectChannels = 32;

    static bool deviceOpen();
    // Voices that are sounding now (paused ones excluded).
    static int activeVoiceCount();
    static std::vector<AudioVoiceInfo> Voices();

    // Tests: let a headless run open a device too (with SDL's "dummy" driver), so the
    // mixer path is exercised. Cleared at engine shutdown.
    static void AllowDeviceInHeadless(bool on);

    // AudioSource side.
    static void StartMain(AudioSource& src, double offset = 0);
    static void StartOneShot(AudioSource& src, const std::shared_ptr<AudioClip>& clip, float volumeScale);
    static void StopAll(AudioSource& src);
    static void StopMain(AudioSource& src);
    static void SetPaused(AudioSource& src, bool paused);
    static bool IsPlaying(const AudioSource& src);
    static double MainTime(const AudioSource& src);
    static void SeekMain(AudioSource& src, double t);
    static void LoopChanged(AudioSource& src);
    static void VolumeChanged(AudioSource& src);

    // AudioClip side: frees the mixer's copy.
    static void ReleaseClip(AudioClip& clip);
};

}  // namespace engine
