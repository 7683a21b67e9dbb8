#pragma once
// A sound clip (WAV or OGG). Its length comes from the file itself, so headless runs
// time playback without an audio device; the mixer's decoded copy is made on first
// play in window mode.
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip : public Asset {
public:
    enum class Format { Wav, Ogg };

    AudioClip() = default;
    ~AudioClip() override;

    float length() const { return length_; }  // seconds
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int samples() const { return samples_; }  // sample frames
    Format format() const { return format_; }
    // The encoded file, as loaded.
    const std::string& bytes() const { return bytes_; }

    // Resources and bundles: the format is read from the data, not from the name, so a
    // WAV stored under an .ogg name still loads.
    static std::vector<std::string> Extensions() { return {".ogg", ".wav"}; }
    static std::shared_ptr<AudioClip> FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                                const std::string& origin);
    // A clip made in code from interleaved samples in -1..1.
    static std::shared_ptr<AudioClip> Create(const std::string& name, const std::vector<float>& samples, int channels,
                                             int frequency);

    // The mixer's decoded copy (AudioSystem), made for one opening of the device.
    struct MixerData {
        Mix_Chunk* chunk = nullptr;
        int generation = 0;
        bool failed = false;  // the mixer could not decode it; logged once
    };
    MixerData& mixer() { return mixer_; }

private:
    std::string bytes_;
    Format format_ = Format::Wav;
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    int samples_ = 0;
    MixerData mixer_;
};

}  // namespace engine
