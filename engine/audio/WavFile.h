#pragma once
// 16-bit PCM WAV writing. Kept free of SDL and of the rest of the engine so the sound
// generator tool can build it on its own.
#include <string>
#include <vector>

namespace engine {

// Interleaved samples in -1..1 (clipped) -> a complete RIFF/WAVE file.
std::string EncodeWav16(const std::vector<float>& samples, int channels, int frequency);

}  // namespace engine
