/*
 * Turns encoded WAV or Ogg bytes into an AudioClip by parsing just enough of them to learn the
 * rate, channel count and number of frames. FromBytes picks a reader from the leading bytes; the
 * reader fills a ClipInfo or gives a reason for failing, and the clip keeps the encoded bytes for
 * the mixer to decode later. Create takes the same path after encoding its samples as WAV.
 * FromBytes returns a clip only with at least one frame and a positive rate, so its length is
 * above zero, which the looping arithmetic in AudioSystem relies on.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

const bool kFieldLoader = [] {
    RegisterAssetFieldLoader(typeid(AudioClip), [](const std::string& p) { return Resources::Load<AudioClip>(p); });
    return true;
}();

// Assembled byte by byte, so host byte order and alignment do not matter; the caller must have
// checked that four bytes are there. The bytes 80 BB 00 00 give 0xBB80, which is 48000.
uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

struct ClipInfo {
    int frequency = 0;
    int channels = 0;
    long long frames = 0;
};

// SDL's own WAV reader checks the chunks and every PCM/ADPCM/float layout it knows;
// it needs no audio device.
bool ReadWav(const std::string& bytes, ClipInfo& info, std::string& why) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        why = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wav{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 hands rw over to SDL, which closes it on success and on failure, so neither path
    // closes it here.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) {
        why = SDL_GetError();
        return false;
    }
    // The format describes the decoded buffer: 16-bit stereo gives 16 / 8 * 2 = 4 bytes a frame,
    // so a len of 176400 is 44100 frames.
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    info.frequency = wav.freq;
    info.channels = wav.channels;
    info.frames = frameBytes > 0 ? len / static_cast<Uint32>(frameBytes) : 0;
    SDL_FreeWAV(buf);
    return true;
}

// Ogg Vorbis or Opus: the identification header gives rate and channels, the last
// page's granule position the number of sample frames. The page chain must reach the
// end of the file exactly, so a cut or damaged file is refused here rather than
// failing later on the device.
bool ReadOgg(const std::string& bytes, ClipInfo& info, std::string& why) {
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t pos = 0;
    bool first = true;
    bool opus = false;
    uint32_t serial = 0;
    int64_t granule = -1;
    long long preSkip = 0;
    while (pos < n) {
        // The fixed part of a page header is 27 bytes, so this length test must come before any
        // read from it. The subtraction cannot wrap, as pos is below n here.
        if (n - pos < 27 || std::memcmp(d + pos, "OggS", 4) != 0 || d[pos + 4] != 0) {
            why = "broken Ogg page at byte " + std::to_string(pos);
            return false;
        }
        const size_t segments = d[pos + 26];
        if (n - pos < 27 + segments) {
            why = "truncated Ogg page";
            return false;
        }
        // The body length is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += d[pos + 27 + i];
        const size_t start = pos + 27 + segments;
        if (n - start < body) {
            why = "truncated Ogg page";
            return false;
        }
        uint64_t g = 0;
        for (int i = 7; i >= 0; --i) g = (g << 8) | d[pos + 6 + i];
        const uint32_t pageSerial = Le32(d + pos + 14);
        if (first) {
            serial = pageSerial;
            const unsigned char* p = d + start;
            // The size tests cover the furthest byte read below: p + 12 to p + 15 for Vorbis.
            if (body >= 16 && p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
                info.channels = p[11];
                info.frequency = static_cast<int>(Le32(p + 12));
            } else if (body >= 19 && std::memcmp(p, "OpusHead", 8) == 0) {
                opus = true;
                info.channels = p[9];
                preSkip = p[10] | (p[11] << 8);
                info.frequency = 48000;  // Opus granules always count 48 kHz samples
            } else {
                why = "not a Vorbis or Opus stream";
                return false;
            }
            first = false;
        } else if (pageSerial == serial && g != ~0ull) {
            // A page with all bits set in its position ends no packet and is passed over, so the
            // last real position wins. Pages of other streams are still walked but do not count.
            granule = static_cast<int64_t>(g);
        }
        pos = start + body;
    }
    if (first) {
        why = "empty Ogg file";
        return false;
    }
    if (info.frequency <= 0 || info.channels <= 0) {
        why = "bad stream header";
        return false;
    }
    if (granule < 0) {
        why = "no audio pages";
        return false;
    }
    // Opus counts the samples a decoder drops at the start, so they come off: 48312 with a
    // pre-skip of 312 leaves 48000 frames, one second.
    info.frames = opus ? std::max<long long>(0, granule - preSkip) : granule;
    return true;
}

}  // namespace

// Voices share ownership of their clip, so this does not run while one still plays from the chunk.
AudioClip::~AudioClip() { AudioSystem::ReleaseClip(*this); }

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& name, std::string bytes, const std::string&,
                                                const std::string& origin) {
    const std::string& where = origin.empty() ? name : origin;
    ClipInfo info;
    std::string why;
    Format format = Format::Wav;
    bool ok = false;
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) {
        ok = ReadWav(bytes, info, why);
    } else if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
        format = Format::Ogg;
        ok = ReadOgg(bytes, info, why);
    } else {
        why = "neither a WAV nor an Ogg file";
    }
    // A reader can succeed with nothing to play, such as an Ogg whose last position is 0. Such a
    // clip would have length 0 and break the modulus used for loops.
    if (ok && (info.frames <= 0 || info.frequency <= 0)) {
        ok = false;
        why = "no audio data";
    }
    if (!ok) {
        Log::Errorf("audio clip {}: cannot read it ({})", where, why);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->bytes_ = std::move(bytes);
    clip->format_ = format;
    clip->frequency_ = info.frequency;
    clip->channels_ = info.channels;
    clip->samples_ = static_cast<int>(info.frames);
    clip->length_ = static_cast<float>(static_cast<double>(info.frames) / info.frequency);
    return clip;
}

// The layout is checked here because EncodeWav16 would quietly raise a channel count of 0 to 1. An
// empty sample list yields a header without data, which FromBytes refuses, so the result is null.
std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, const std::vector<float>& samples, int channels,
                                             int frequency) {
    if (channels <= 0 || frequency <= 0) {
        Log::Errorf("audio clip {}: bad layout ({} channels, {} Hz)", name, channels, frequency);
        return nullptr;
    }
    return FromBytes(name, EncodeWav16(samples, channels, frequency), ".wav", name);
}

}  // namespace engine
