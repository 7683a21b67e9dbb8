/*
 * Holds the settings of one sound source and forwards its actions to AudioSystem, which owns the
 * playing voices and their clock. Volume, mute and loop are stored before the system is told,
 * because it reads them back from the source. Starting a sound needs an active, enabled source,
 * while stopping and pausing do not.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <algorithm>

LUMORA_REGISTER_AS(engine::AudioSource, "AudioSource");

namespace engine {

// Voices point at their source without owning it, so they must be gone before it is.
AudioSource::~AudioSource() { AudioSystem::StopAll(*this); }

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warningf("{}: cannot {} on a disabled audio source", ToString(), what);
    return false;
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay("Play")) return;
    AudioSystem::StartMain(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Warningf("{}: PlayOneShot without a clip", ToString());
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    AudioSystem::StartOneShot(*this, clip, volumeScale);
}

void AudioSource::Stop() { AudioSystem::StopAll(*this); }

void AudioSource::Pause() { AudioSystem::SetPaused(*this, true); }

void AudioSource::UnPause() { AudioSystem::SetPaused(*this, false); }

bool AudioSource::isPlaying() const { return AudioSystem::IsPlaying(*this); }

double AudioSource::time() const { return AudioSystem::MainTime(*this); }

void AudioSource::SetTime(double seconds) { AudioSystem::SeekMain(*this, seconds); }

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    AudioSystem::VolumeChanged(*this);
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    AudioSystem::VolumeChanged(*this);
}

void AudioSource::SetLoop(bool l) {
    if (loop_ == l) return;
    loop_ = l;
    AudioSystem::LoopChanged(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    // Setting the same clip again leaves it playing.
    if (c == clip_) return;
    AudioSystem::StopMain(*this);
    clip_ = std::move(c);
}

// Clamped again because Fields exposes volume_ directly, bypassing SetVolume.
float AudioSource::effectiveVolume() const { return mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f); }

// Tied to enabling, so switching the source off and on again starts the clip from the beginning.
void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

// A source that is switched off, or whose object is, falls silent (as the sound
// service's mute relies on).
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
