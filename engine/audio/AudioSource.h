#pragma once
// Plays clips from a game object: one main clip (Play/Stop/Pause, loop, time) and any
// number of layered one-shots. A source marked `stream` plays its main clip on the
// music channel (one at a time); all others share the effect channels.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    void Play();
    // Layered on whatever the source already plays; does not touch the main clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // The main clip or any one-shot is sounding (a paused source is not playing).
    bool isPlaying() const;

    // Position of the main clip in seconds (0 when it is not playing).
    double time() const;
    void SetTime(double seconds);

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);
    bool loop() const { return loop_; }
    void SetLoop(bool l);
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the main clip.
    void SetClip(std::shared_ptr<AudioClip> c);

    // Volume this source's voices are mixed at (mute and range applied).
    float effectiveVolume() const;

    float pitch = 1.0f;  // kept for templates; playback is always at normal speed
    bool playOnAwake = true;
    bool stream = false;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("clip", clip_);
        v("volume", volume_);
        v("pitch", pitch);
        v("loop", loop_);
        v("playOnAwake", playOnAwake);
        v("mute", mute_);
        v("stream", stream);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay(const char* what) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
};

}  // namespace engine
