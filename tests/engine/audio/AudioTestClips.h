/*
 * Makes 440 Hz sine clips in memory, so the audio tests need no sound files; TestClip wraps mono
 * samples and must pass Create the rate they were made at.
 */
#pragma once
// Clips made in code for the audio tests.
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

inline std::vector<float> TestTone(double seconds, int channels = 1, int frequency = 22050) {
    const size_t frames = static_cast<size_t>(std::lround(seconds * frequency));
    // Samples are interleaved and all channels carry the same value: with two channels, frame 3
    // fills s[6] and s[7].
    std::vector<float> s(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                0.3f * static_cast<float>(std::sin(2 * 3.14159265 * 440.0 * static_cast<double>(i) / frequency));
    return s;
}

inline std::shared_ptr<engine::AudioClip> TestClip(const std::string& name, double seconds) {
    return engine::AudioClip::Create(name, TestTone(seconds), 1, 22050);
}
