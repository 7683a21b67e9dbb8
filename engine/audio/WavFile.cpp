/*
 * Encodes interleaved float samples as a 16-bit PCM WAV file in a string, a 44-byte header
 * followed by the samples, written little-endian on any host.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::string EncodeWav16(const std::vector<float>& samples, int channels, int frequency) {
    channels = std::max(channels, 1);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // This size leaves out the first 8 bytes of the file, so the header adds 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(frequency));
    Put32(out, static_cast<uint32_t>(frequency * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float s : samples) {
        // NaN and infinities become silence. The clamp keeps the product within 16 bits: 1 gives
        // 32767, -1 gives -32767 and 0.5 rounds to 16384.
        float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        auto v = static_cast<int16_t>(std::lround(c * 32767.0f));
        Put16(out, static_cast<uint16_t>(v));
    }
    return out;
}

}  // namespace engine
