/*
 * Keeps a list of voices timed by the engine clock and mirrors them on SDL_mixer while a device is
 * open. The clock decides position and end, so a voice that gets no channel still runs its course
 * in silence. StartMain and StartOneShot build a Voice and pass it to Add, which tries to open the
 * device; Step then removes ended voices and revives loops. A source has at most one main voice,
 * and at most one voice streams. The shared state behind S() has no lock, so calls must not
 * overlap between threads.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clock comparisons: a clip of exactly n frames ends on the n-th frame, not one later.
constexpr double kEpsilon = 1e-6;

// One playing clip. The owner is a raw pointer, so a source must call StopAll before it dies,
// while the shared clip keeps its bytes and chunk alive. Copies of a Voice share the tail pointer,
// and DeviceStop is the one place that deletes it.
struct Voice {
    int id = 0;
    AudioSource* owner = nullptr;
    std::shared_ptr<AudioClip> clip;
    double start = 0;      // engine clock at clip position 0
    double pausedAt = -1;  // clock when paused, -1 while running
    bool loop = false;
    bool oneShot = false;
    bool stream = false;
    float scale = 1;
    int channel = -1;           // effect channel on the device
    Mix_Chunk* tail = nullptr;  // a view into the clip's chunk, for starts past 0
};

// The generation counts device openings and tells which decoded chunks fit the current one. Voice
// ids start at 1, so a musicVoice of 0 means that none holds the music. After deviceFailed is set,
// new sounds do not retry the device until the flag is cleared.
struct State {
    bool installed = false;
    std::vector<Voice> voices;
    int nextId = 1;
    bool deviceOpen = false;
    bool deviceFailed = false;
    bool allowHeadless = false;
    int generation = 0;
    int deviceFrequency = 44100;
    int frameBytes = 4;
    Mix_Music* music = nullptr;
    int musicVoice = 0;
};

// Never destroyed: sources may be torn down after static destruction has begun.
State& S() {
    static State* s = new State;
    return *s;
}

double Now() { return Time::unscaledTime(); }

// A paused voice stands still: with start 10 and pausedAt 12 this stays 2 however far the clock
// moves on.
double Elapsed(const Voice& v) { return (v.pausedAt >= 0 ? v.pausedAt : Now()) - v.start; }

bool Ended(const Voice& v) { return !v.loop && Elapsed(v) >= static_cast<double>(v.clip->length()) - kEpsilon; }

bool Sounding(const Voice& v) { return v.pausedAt < 0 && !Ended(v); }

double Position(const Voice& v) {
    const double len = v.clip->length();
    const double e = std::max(0.0, Elapsed(v));
    // For a 2 s loop, 5 s elapsed gives position 1. A remainder within kEpsilon of the end counts
    // as 0, so rounding does not leave a loop on its last sliver.
    if (v.loop) {
        double p = std::fmod(e, len);
        return p >= len - kEpsilon ? 0.0 : p;
    }
    return std::min(e, len);
}

// A scale may exceed 1, so the product needs the clamp: volume 0.5 with scale 3 gives 1.5, which
// becomes 1.
float VolumeOf(const Voice& v) { return std::clamp(v.owner->effectiveVolume() * v.scale, 0.0f, 1.0f); }

int MixVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

// --- device ----------------------------------------------------------------------

void OpenDevice() {
    auto& s = S();
    if (s.deviceOpen || s.deviceFailed) return;
    // Leaves deviceFailed alone, so a later AllowDeviceInHeadless can still lead to an open
    // device.
    if (Application::isHeadless() && !s.allowHeadless) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("audio: no sound device ({}); playing silently", SDL_GetError());
        s.deviceFailed = true;
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);  // formats that are missing only fail their own clips
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warningf("audio: cannot open the sound device ({}); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.deviceFailed = true;
        return;
    }
    Mix_AllocateChannels(AudioSystem::kEffectChannels);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may not run exactly as requested, and offsets into decoded chunks are counted in
    // its real rate and frame size. 16-bit stereo makes 4 bytes a frame.
    Mix_QuerySpec(&freq, &format, &channels);
    s.deviceFrequency = freq > 0 ? freq : 44100;
    s.frameBytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * std::max(channels, 1));
    s.deviceOpen = true;
    ++s.generation;
    Log::Infof("audio: device open ({} Hz, {} channels, {} effect channels)", s.deviceFrequency, channels,
               AudioSystem::kEffectChannels);
}

Mix_Chunk* ChunkOf(AudioClip& clip);

// Does nothing for a voice that has no part on the device, so callers need not check. The id test
// keeps a voice from halting music that belongs to another.
void DeviceStop(Voice& v) {
    auto& s = S();
    if (v.stream && s.musicVoice == v.id) {
        Mix_HaltMusic();
        if (s.music) Mix_FreeMusic(s.music);
        s.music = nullptr;
        s.musicVoice = 0;
    }
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
        v.channel = -1;
    }
    delete v.tail;  // the mixer is done with it once the channel has been halted
    v.tail = nullptr;
}

// Goes by the voices rather than the mixer, so a channel stays reserved while its voice is paused
// or has finished but is not yet removed. Returns -1 when all are taken.
int FreeChannel() {
    bool used[AudioSystem::kEffectChannels] = {};
    for (auto& v : S().voices)
        if (v.channel >= 0 && v.channel < AudioSystem::kEffectChannels) used[v.channel] = true;
    for (int c = 0; c < AudioSystem::kEffectChannels; ++c)
        if (!used[c]) return c;
    return -1;
}

// Each early return leaves the voice without a channel or music, and it goes on silently by the
// clock. A voice already on the device must go through DeviceStop first, or its old channel and
// tail would be lost.
void DeviceStart(Voice& v, double offset) {
    auto& s = S();
    if (!s.deviceOpen) return;
    if (v.stream) {
        if (s.music) {
            Mix_HaltMusic();
            Mix_FreeMusic(s.music);
            s.music = nullptr;
        }
        if (v.clip->mixer().failed) return;
        const std::string& b = v.clip->bytes();
        // The music reads straight from the clip's bytes, so it has to be freed before the voice
        // lets go of the clip.
        s.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1);
        if (!s.music) {
            // Logged once; the clip then plays silently on the clock.
            Log::Errorf("audio clip {}: the mixer cannot stream it ({})", v.clip->name, Mix_GetError());
            v.clip->mixer().failed = true;
            return;
        }
        s.musicVoice = v.id;
        Mix_VolumeMusic(MixVolume(VolumeOf(v)));
        Mix_PlayMusic(s.music, v.loop ? -1 : 0);
        // Seeking acts on music that is already playing, so it must follow Mix_PlayMusic.
        if (offset > 0) Mix_SetMusicPosition(offset);
        return;
    }
    Mix_Chunk* chunk = ChunkOf(*v.clip);
    if (!chunk) return;
    int ch = FreeChannel();
    if (ch < 0) return;
    Mix_Volume(ch, MixVolume(VolumeOf(v)));
    // The cast cuts to whole frames before multiplying, so the skip lands on a frame boundary: 0.5
    // s at 44100 Hz and 4 bytes a frame is 22050 * 4 = 88200 bytes.
    auto skip = static_cast<Uint32>(offset * s.deviceFrequency) * static_cast<Uint32>(s.frameBytes);
    // The tail borrows the chunk's samples, and its leading 0 marks the buffer as not its own. An
    // offset at or past the end of the chunk falls through and plays the whole chunk.
    if (skip > 0 && skip < chunk->alen) {
        // Starting part-way: play the rest once; the frame step restarts a loop from 0.
        v.tail = new Mix_Chunk{0, chunk->abuf + skip, chunk->alen - skip, MIX_MAX_VOLUME};
        if (Mix_PlayChannel(ch, v.tail, 0) < 0) return;
    } else if (Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) {
        return;
    }
    v.channel = ch;
}

void DevicePause(Voice& v, bool paused) {
    auto& s = S();
    if (v.stream && s.musicVoice == v.id) paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    if (v.channel >= 0) paused ? Mix_Pause(v.channel) : Mix_Resume(v.channel);
}

void DeviceVolume(Voice& v) {
    auto& s = S();
    if (v.stream && s.musicVoice == v.id) Mix_VolumeMusic(MixVolume(VolumeOf(v)));
    if (v.channel >= 0) Mix_Volume(v.channel, MixVolume(VolumeOf(v)));
}

// Loops that were started part-way, or switched to looping while playing, are
// picked up again here when the mixer reaches their end.
void DeviceKeepLooping(Voice& v) {
    auto& s = S();
    if (!s.deviceOpen || !v.loop || !Sounding(v)) return;
    // A loop that failed to get a channel also counts as not running, so it is tried again on each
    // step.
    bool running = v.stream ? (s.musicVoice == v.id && Mix_PlayingMusic()) : (v.channel >= 0 && Mix_Playing(v.channel));
    if (running) return;
    // Stopping first releases the old channel and tail. The new offset comes from the clock, so a
    // step that arrives 10 ms late starts 10 ms into the pass and stays in time.
    DeviceStop(v);
    DeviceStart(v, Position(v));
}

// Decodes on first use and keeps the result in the clip. A chunk holds samples in the device's
// format, so one from an earlier opening is freed and decoded again. The failed flag is shared
// with streaming and stops further attempts either way.
Mix_Chunk* ChunkOf(AudioClip& clip) {
    auto& s = S();
    auto& m = clip.mixer();
    if (m.chunk && m.generation == s.generation) return m.chunk;
    if (m.chunk) {
        Mix_FreeChunk(m.chunk);
        m.chunk = nullptr;
    }
    if (m.failed) return nullptr;
    const std::string& b = clip.bytes();
    m.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1);
    if (!m.chunk) {
        Log::Errorf("audio clip {}: the mixer cannot decode it ({})", clip.name, Mix_GetError());
        m.failed = true;
        return nullptr;
    }
    m.generation = s.generation;
    return m.chunk;
}

// Undoes OpenDevice in reverse, freeing the music while the mixer is still open. Chunks stay with
// their clips; the next opening raises the generation, which makes them stale.
void CloseDevice() {
    auto& s = S();
    if (!s.deviceOpen) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (s.music) Mix_FreeMusic(s.music);
    s.music = nullptr;
    s.musicVoice = 0;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.deviceOpen = false;
}

// --- voices ----------------------------------------------------------------------

void Remove(std::vector<Voice>::iterator it) {
    // The device comes first: erasing the voice may drop the last reference to the clip, and with
    // it the samples the channel is reading.
    DeviceStop(*it);
    S().voices.erase(it);
}

void Reap() {
    auto& vs = S().voices;
    for (size_t i = 0; i < vs.size();) {
        // After a removal the next voice moves into slot i, so the index stays put.
        if (Ended(vs[i])) Remove(vs.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
}

// The pointer goes stale as soon as a voice is added or removed.
Voice* MainOf(const AudioSource& src) {
    for (auto& v : S().voices)
        if (v.owner == &src && !v.oneShot) return &v;
    return nullptr;
}

void Step() {
    Reap();
    if (!S().deviceOpen) return;
    for (auto& v : S().voices) DeviceKeepLooping(v);
}

// Voices are stopped before the device closes, since DeviceStop calls into the mixer. The
// installed flag is kept, so the step and this hook are not registered twice.
void Reset() {
    auto& s = S();
    for (auto& v : s.voices) DeviceStop(v);
    s.voices.clear();
    CloseDevice();
    s.deviceFailed = false;
    s.allowHeadless = false;
}

void Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    Engine::AddSystem(FramePhase::Update, &Step, 100);
    Engine::AddResetHook(&Reset);
}

// Room on the effect channels: ended voices go first, then the oldest one-shot or
// non-looping clip gives way. Returns false when every channel holds a loop.
bool MakeRoom() {
    Reap();
    auto& vs = S().voices;
    // Counts voices, not mixer channels, so a run without a device drops the same sounds as one
    // with it.
    int effects = 0;
    for (auto& v : vs)
        if (!v.stream) ++effects;
    if (effects < AudioSystem::kEffectChannels) return true;
    // Ids grow with every start, so the lowest one is the oldest. Paused voices and main clips can
    // be chosen too.
    auto oldest = vs.end();
    for (auto it = vs.begin(); it != vs.end(); ++it)
        if (!it->stream && !it->loop && (oldest == vs.end() || it->id < oldest->id)) oldest = it;
    if (oldest == vs.end()) {
        Log::Warningf("audio: all {} effect channels hold loops; a sound is dropped", AudioSystem::kEffectChannels);
        return false;
    }
    Remove(oldest);
    return true;
}

// The voice is stored whether or not the device took it, which is what keeps silent playback on
// time.
void Add(Voice v, double offset) {
    OpenDevice();
    DeviceStart(v, offset);
    S().voices.push_back(std::move(v));
}

}  // namespace

bool AudioSystem::deviceOpen() { return S().deviceOpen; }

int AudioSystem::activeVoiceCount() {
    int n = 0;
    for (auto& v : S().voices)
        if (Sounding(v)) ++n;
    return n;
}

// Ended voices are removed first, so the list holds sounding and paused ones.
std::vector<AudioVoiceInfo> AudioSystem::Voices() {
    Reap();
    std::vector<AudioVoiceInfo> out;
    for (auto& v : S().voices) {
        AudioVoiceInfo i;
        i.source = v.owner->GetName();
        i.clip = v.clip->name;
        i.time = Position(v);
        i.volume = VolumeOf(v);
        i.loop = v.loop;
        i.oneShot = v.oneShot;
        i.stream = v.stream;
        i.paused = v.pausedAt >= 0;
        i.channel = v.channel;
        out.push_back(std::move(i));
    }
    return out;
}

// Install makes sure that Reset will clear the flag again. Turning it on gives a failed device
// another try; turning it off does not close an open one.
void AudioSystem::AllowDeviceInHeadless(bool on) {
    Install();
    S().allowHeadless = on;
    if (on) S().deviceFailed = false;
}

// The source must have a clip. Its old main voice is stopped before room is sought, so if MakeRoom
// fails the source has no main clip playing.
void AudioSystem::StartMain(AudioSource& src, double offset) {
    Install();
    StopMain(src);
    auto& vs = S().voices;
    if (src.stream) {
        // One music channel: a new streamed clip replaces whatever streamed before.
        for (auto it = vs.begin(); it != vs.end();)
            if (it->stream) {
                DeviceStop(*it);
                it = vs.erase(it);
            } else {
                ++it;
            }
    } else if (!MakeRoom()) {
        return;
    }
    Voice v;
    v.id = S().nextId++;
    v.owner = &src;
    v.clip = src.clip();
    // An offset puts the start in the past: at clock 20 with offset 3 it is 17, so the position is
    // 3 at once.
    v.start = Now() - offset;
    v.loop = src.loop();
    v.stream = src.stream;
    Add(std::move(v), offset);
}

// A one-shot takes an effect channel even when its source is marked stream, and it does not loop.
// The clip must not be null.
void AudioSystem::StartOneShot(AudioSource& src, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    Install();
    if (!MakeRoom()) return;
    Voice v;
    v.id = S().nextId++;
    v.owner = &src;
    v.clip = clip;
    v.start = Now();
    v.oneShot = true;
    v.scale = std::max(0.0f, volumeScale);
    Add(std::move(v), 0);
}

void AudioSystem::StopAll(AudioSource& src) {
    auto& vs = S().voices;
    for (auto it = vs.begin(); it != vs.end();)
        if (it->owner == &src) {
            DeviceStop(*it);
            it = vs.erase(it);
        } else {
            ++it;
        }
}

void AudioSystem::StopMain(AudioSource& src) {
    auto& vs = S().voices;
    for (auto it = vs.begin(); it != vs.end(); ++it)
        if (it->owner == &src && !it->oneShot) {
            // Remove invalidates the iterator, so the loop has to end here.
            Remove(it);
            return;
        }
}

void AudioSystem::SetPaused(AudioSource& src, bool paused) {
    Reap();
    for (auto& v : S().voices) {
        if (v.owner != &src) continue;
        if (paused && v.pausedAt < 0) {
            v.pausedAt = Now();
            DevicePause(v, true);
        } else if (!paused && v.pausedAt >= 0) {
            // Moves the start by the length of the pause: start 10, paused at 12 and resumed at 15
            // gives start 13, so the position is still 2.
            v.start += Now() - v.pausedAt;
            v.pausedAt = -1;
            DevicePause(v, false);
        }
    }
}

bool AudioSystem::IsPlaying(const AudioSource& src) {
    for (auto& v : S().voices)
        if (v.owner == &src && Sounding(v)) return true;
    return false;
}

double AudioSystem::MainTime(const AudioSource& src) {
    Voice* v = MainOf(src);
    return v && !Ended(*v) ? Position(*v) : 0.0;
}

void AudioSystem::SeekMain(AudioSource& src, double t) {
    Voice* v = MainOf(src);
    if (!v || Ended(*v)) return;
    const double len = v->clip->length();
    t = std::clamp(t, 0.0, std::max(0.0, len - kEpsilon));
    // Measured from pausedAt for a paused voice: paused at 12 and sought to 3 gives start 9, and
    // the frozen position reads 3.
    v->start = (v->pausedAt >= 0 ? v->pausedAt : Now()) - t;
    if (!S().deviceOpen) return;
    // An effect channel cannot seek, so the voice is started afresh at t. That start leaves it
    // running, hence the pause is applied again afterwards.
    DeviceStop(*v);
    DeviceStart(*v, t);
    if (v->pausedAt >= 0) DevicePause(*v, true);
}

void AudioSystem::LoopChanged(AudioSource& src) {
    Voice* v = MainOf(src);
    if (!v || Ended(*v)) return;
    // Elapsed time spans all passes so far, so without a new start the voice would count as ended
    // at once. A 2 s clip at 5 s elapsed is at position 1 and gets 1 more second.
    if (v->loop && !src.loop()) {
        // The pass that is playing now is the last one.
        const double pos = Position(*v);
        v->start = (v->pausedAt >= 0 ? v->pausedAt : Now()) - pos;
    }
    // The mixer is not told. A channel that still loops is halted when Reap finds the voice ended,
    // and a new loop is picked up by DeviceKeepLooping.
    v->loop = src.loop();
}

void AudioSystem::VolumeChanged(AudioSource& src) {
    for (auto& v : S().voices)
        if (v.owner == &src) DeviceVolume(v);
}

void AudioSystem::ReleaseClip(AudioClip& clip) {
    // Safe with the device closed: the mixer then only frees the buffer.
    auto& m = clip.mixer();
    if (m.chunk) Mix_FreeChunk(m.chunk);
    m.chunk = nullptr;
}

}  // namespace engine
