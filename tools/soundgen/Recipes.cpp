/*
 * Synthesises sounds as vectors of float samples from JSON parameters. Render looks up the
 * recipe's name in one table and calls the function found there; Layer calls Render again for each
 * of its parts, so recipes can nest. Parameters go through Params, which fills in defaults for
 * absent keys and throws on wrong types. Random values come from the caller's Rng, whose state
 * moves on with each draw, so the same seed gives the same sound only if the draws keep their
 * order. Song builds its parts in wrapping buffers and mixes them at the end.
 */
#include "Recipes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Rounds to the nearest sample and gives at least 1, so buffers sized with it are not empty and
// loops may divide by their size. 0.08 seconds at 44100 make 3528 samples.
size_t Samples(double seconds, double rate) {
    return static_cast<size_t>(std::max(1L, std::lround(seconds * rate)));
}

std::vector<float> Silence(double seconds, double rate) { return std::vector<float>(Samples(seconds, rate), 0.0f); }

// Times are in seconds and sustain is a level relative to the peak. The vibrato begins only after
// vibratoDelay, so short notes stay straight.
struct NoteShape {
    Wave wave = Wave::Square;
    double attack = 0.005;
    double decay = 0.08;
    double sustain = 0.6;
    double release = 0.06;
    double vibrato = 0;      // semitones
    double vibratoRate = 5.5;
    double vibratoDelay = 0.12;
};

// One note of a known length into a (possibly wrapping) buffer.
void AddNote(Buffer& b, double rate, double startSec, double lengthSec, double hz, double amp, const NoteShape& sh) {
    Osc o(sh.wave, rate);
    const long long start = std::lround(startSec * rate);
    // The release comes on top of the length, so a note sounds on for sh.release after lengthSec.
    const size_t n = Samples(lengthSec + sh.release, rate);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double f = hz;
        // The sine counts from the end of the delay and so starts at 0, which keeps the pitch from
        // jumping. A depth of 0.12 semitones raises the frequency at most by the factor 2^0.01,
        // about 0.7 percent.
        if (sh.vibrato > 0 && t > sh.vibratoDelay)
            f *= std::pow(2.0, sh.vibrato / 12.0 * std::sin(2 * kPi * sh.vibratoRate * (t - sh.vibratoDelay)));
        const double e = EnvAdsr(t, lengthSec, sh.attack, sh.decay, sh.sustain, sh.release);
        b.Add(start + static_cast<long long>(i), o.Next(f) * e * amp);
    }
}

// Adds part on top of what is there, from the time at, lengthening into with silence where needed.
// A negative time counts as 0. Nothing is clipped here.
void Mix(std::vector<float>& into, const std::vector<float>& part, double at, double gain, double rate) {
    const size_t off = static_cast<size_t>(std::max(0L, std::lround(at * rate)));
    if (into.size() < off + part.size()) into.resize(off + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) into[off + i] += static_cast<float>(part[i] * gain);
}

// --- effects ---------------------------------------------------------------------

// A single tone with a pitch glide: clicks, ticks, button blips.
std::vector<float> Blip(const Params& p, Rng&, double rate) {
    const double len = p.Num("length", 0.08);
    // Without "to" the end pitch equals the start pitch, so the tone stays level.
    const double f0 = p.Hz("freq", 880), f1 = p.Hz("to", f0);
    const double attack = p.Num("attack", 0.002), decay = p.Num("decay", len / 3);
    const double vib = p.Num("vibrato", 0);
    Osc o(ParseWave(p.Str("wave", "square")), rate);
    std::vector<float> out(Samples(len, rate));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Glides by equal ratios and not equal steps in Hz, which the ear takes as even: from 880
        // to 440 the halfway point is 622, not 660. Both frequencies have to be above zero.
        double f = f0 * std::pow(f1 / f0, t / len);
        if (vib > 0) f *= std::pow(2.0, vib / 12.0 * std::sin(2 * kPi * 9.0 * t));
        out[i] = static_cast<float>(o.Next(f) * EnvPerc(t, attack, decay));
    }
    return out;
}

// Struck notes one after another, each ringing on.
std::vector<float> Chime(const Params& p, Rng&, double rate) {
    auto notes = p.Strings("notes");
    if (notes.empty()) notes = {"C6", "E6", "G6"};
    const double step = p.Num("step", 0.07), ring = p.Num("ring", 0.45);
    const double shimmer = p.Num("shimmer", 0.25);
    const Wave wave = ParseWave(p.Str("wave", "bell"));
    // Unless given, the length is the start of the last note plus 1.3 times the ring: three notes
    // make 0.14 + 0.585 = 0.725 seconds.
    const double len = p.Num("length", step * static_cast<double>(notes.size() - 1) + ring * 1.3);
    std::vector<float> out(Samples(len, rate), 0.0f);
    for (size_t k = 0; k < notes.size(); ++k) {
        const double hz = NoteHz(notes[k]);
        Osc a(wave, rate), b(Wave::Sine, rate);
        const size_t start = Samples(step * static_cast<double>(k), rate);
        // Each note runs to the end of the buffer and is added to the earlier ones, so they
        // overlap.
        for (size_t i = start; i < out.size(); ++i) {
            const double t = static_cast<double>(i - start) / rate;
            const double e = EnvPerc(t, 0.002, ring / 3);
            // The second tone lies 0.4 percent above the octave, so that it beats slowly against
            // the first one's overtones.
            out[i] += static_cast<float>(e * (a.Next(hz) + shimmer * b.Next(hz * 2.0 * 1.004)));
        }
    }
    return out;
}

// A bubble pop: a sine that drops fast, with a tiny click on top.
std::vector<float> Pop(const Params& p, Rng& rng, double rate) {
    const double len = p.Num("length", 0.12);
    const double f0 = p.Hz("freq", 520), drop = p.Num("drop", 0.45), click = p.Num("click", 0.3);
    Osc o(Wave::Sine, rate);
    Biquad hp;
    hp.SetHighpass(rate, 2000, 0.7);
    std::vector<float> out(Samples(len, rate));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // At t = 0 the bracket is 1 and the pitch is f0; it then falls towards f0 * drop with a
        // time constant of 15 ms. The defaults go from 520 to 234 Hz.
        const double f = f0 * (drop + (1.0 - drop) * std::exp(-t / 0.015));
        // The click is high-passed noise that dies away within a few milliseconds, well before the
        // tone.
        const double v = o.Next(f) * EnvPerc(t, 0.001, len / 3) + click * hp.Process(rng.Noise()) * std::exp(-t / 0.002);
        out[i] = static_cast<float>(v);
    }
    return out;
}

// Noise through a band-pass that sweeps: air moving past.
std::vector<float> Whoosh(const Params& p, Rng& rng, double rate) {
    const double len = p.Num("length", 0.35);
    const double f0 = p.Hz("from", 400), f1 = p.Hz("to", 3000);
    // peak is kept off 0 and 1 because the envelope below divides by both peak and 1 - peak.
    const double q = p.Num("q", 1.5), peak = std::clamp(p.Num("peak", 0.5), 0.05, 0.95);
    const double tone = p.Num("tone", 0.0);
    Biquad bp;
    Osc o(Wave::Sine, rate);
    std::vector<float> out(Samples(len, rate));
    double fc = f0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(out.size());
        // Filter coefficients are renewed only every 16 samples to save work. The first renewal
        // falls on i = 0, before any sample passes the filter.
        if (i % 16 == 0) {
            fc = f0 * std::pow(f1 / f0, x);
            bp.SetBandpass(rate, fc, q);
        }
        // Rises in a straight line to 1 at peak and falls back to 0 at the end; the power of 1.5
        // then softens both slopes. The optional tone runs an octave below the middle of the band.
        double e = x < peak ? x / peak : (1.0 - x) / (1.0 - peak);
        e = std::pow(std::max(0.0, e), 1.5);
        out[i] = static_cast<float>(e * (bp.Process(rng.Noise()) * 2.5 + tone * o.Next(fc * 0.5)));
    }
    return out;
}

// Random high pings on a pentatonic scale; rising when asked.
std::vector<float> Sparkle(const Params& p, Rng& rng, double rate) {
    const double len = p.Num("length", 0.6);
    const int count = static_cast<int>(p.Num("count", 8));
    const int lo = NoteMidi(p.Str("low", "C6")), hi = NoteMidi(p.Str("high", "C8"));
    const bool rise = p.Bool("rise", false);
    const double ping = p.Num("ping", 0.08);
    static const int penta[] = {0, 2, 4, 7, 9};
    std::vector<double> times, pitches;
    for (int k = 0; k < count; ++k) {
        // Starts are kept two ping lengths away from the end, so that late pings still have time
        // to fade.
        times.push_back(rng.Range(0, std::max(0.01, len - ping * 2)));
        int m;
        // Draws again until the note lies on the scale, counted from low. With lo = 84, m = 88 is
        // 4 semitones up and passes, while 89 is 5 up and is drawn again. low itself fits, so an
        // end is possible as long as lo is not above hi.
        do {
            m = rng.Int(lo, hi);
        } while (std::find(std::begin(penta), std::end(penta), ((m % 12) + 12 - lo % 12) % 12) == std::end(penta));
        pitches.push_back(m);
    }
    // Sorting both lists separately pairs the earliest time with the lowest pitch, the next with
    // the next, and so on.
    if (rise) {
        std::sort(times.begin(), times.end());
        std::sort(pitches.begin(), pitches.end());
    }
    std::vector<float> out(Samples(len, rate), 0.0f);
    for (int k = 0; k < count; ++k) {
        Osc o(Wave::Bell, rate);
        const double hz = MidiHz(pitches[static_cast<size_t>(k)]);
        const double amp = rng.Range(0.4, 1.0);
        const size_t start = Samples(times[static_cast<size_t>(k)], rate);
        for (size_t i = start; i < out.size(); ++i) {
            const double t = static_cast<double>(i - start) / rate;
            // Cuts each ping off after six times its decay, 0.48 seconds by default.
            if (t > ping * 6) break;
            out[i] += static_cast<float>(amp * o.Next(hz) * EnvPerc(t, 0.001, ping));
        }
    }
    return out;
}

// Needs at least two points. For n = 4 and x = 0.5, pos is 1.5, so the result lies halfway between
// the second and third points. At x = 1 the min keeps i at n - 2, with f = 1, so the last point is
// reached without reading past it.
double Path(const double* pts, int n, double x) {
    // Piecewise linear over evenly spaced points on 0..1.
    const double pos = std::clamp(x, 0.0, 1.0) * (n - 1);
    const int i = std::min(n - 2, static_cast<int>(pos));
    const double f = pos - i;
    return pts[i] * (1 - f) + pts[i + 1] * f;
}

// A cat's "mi-a-ow": a buzzy voice through three moving formants, the pitch rising
// and falling.
std::vector<float> Meow(const Params& p, Rng& rng, double rate) {
    const double len = p.Num("length", 0.55);
    const double pitch = p.Hz("pitch", 420);
    const double shift = p.Num("formant", 1.0);
    const double bend = p.Num("bend", 1.0);
    // One draw for the whole sound shifts its pitch by up to 4 percent, so that repeated meows
    // differ a little.
    const double jitter = rng.Range(-0.04, 0.04);
    const double f1[] = {350, 800, 780, 450};
    const double f2[] = {1900, 1350, 1150, 900};
    const double f3[] = {2700, 2550, 2450, 2300};
    // Factors on the pitch at four even points in time. With bend 1 and 420 Hz they give 378, 496,
    // 462 and 336; bend 0 takes out all but the small rise at the start.
    const double contour[] = {0.9, 1.0 + 0.18 * bend, 1.0 + 0.1 * bend, 1.0 - 0.2 * bend};
    Biquad b1, b2, b3;
    std::vector<float> out(Samples(len, rate));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double x = t / len;
        if (i % 16 == 0) {
            b1.SetBandpass(rate, Path(f1, 4, x) * shift, 5);
            b2.SetBandpass(rate, Path(f2, 4, x) * shift, 7);
            b3.SetBandpass(rate, Path(f3, 4, x) * shift, 9);
        }
        const double f0 = pitch * (1 + jitter) * Path(contour, 4, x) * (1 + 0.015 * std::sin(2 * kPi * 6 * t));
        // The phase is added up sample by sample, so a moving pitch leaves no jumps. Dropping
        // whole turns changes nothing, since the harmonics are whole multiples, and it keeps the
        // number small.
        phase += f0 / rate;
        phase -= std::floor(phase);
        // Band-limited buzz: harmonics fade out towards a third of the sample rate, so
        // none pops in or out as the pitch moves.
        double src = 0;
        // Harmonics have full weight up to three quarters of the limit and fall to 0 at the limit.
        // At 44100 the limit is 14700, so the fade starts at 11025, and a voice at 420 Hz has 35
        // harmonics.
        const double limit = rate / 3;
        const int harmonics = std::max(1, static_cast<int>(limit / f0));
        for (int h = 1; h <= harmonics; ++h)
            src += std::sin(2 * kPi * h * phase) / h * std::clamp((limit - h * f0) / (limit / 4), 0.0, 1.0);
        src += 0.05 * rng.Noise();  // breath
        const double v = b1.Process(src) * 1.0 + b2.Process(src) * 0.7 + b3.Process(src) * 0.3;
        // Nasal onset, full vowel, soft fall.
        double e = x < 0.12 ? 0.35 + 0.65 * x / 0.12 : (x > 0.65 ? (1 - x) / 0.35 : 1.0);
        // The onset above starts at 0.35, not 0; this 20 ms ramp prevents a click at the first
        // sample.
        e *= std::min(1.0, t / 0.02);
        out[i] = static_cast<float>(v * e);
    }
    return out;
}

// A blast: falling low-passed noise over a thump.
std::vector<float> Boom(const Params& p, Rng& rng, double rate) {
    const double len = p.Num("length", 0.6);
    const double bright = p.Hz("bright", 5000), thump = p.Hz("thump", 90);
    const double thumpLevel = p.Num("thumpLevel", 0.8);
    Biquad lp;
    Osc o(Wave::Sine, rate);
    std::vector<float> out(Samples(len, rate));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double x = t / len;
        // The cutoff slides from bright down to 150 Hz by equal ratios; from 5000 it has reached
        // about 866 halfway through.
        if (i % 16 == 0) lp.SetLowpass(rate, bright * std::pow(150.0 / bright, x), 0.8);
        const double noise = lp.Process(rng.Noise()) * EnvPerc(t, 0.002, len / 4);
        // The thump starts at its full pitch and sinks towards 0.4 of it, from 90 to 36 Hz by
        // default, and fades sooner than the noise.
        const double body = o.Next(thump * (0.4 + 0.6 * std::exp(-t / 0.08))) * EnvPerc(t, 0.002, len / 5);
        out[i] = static_cast<float>(noise + thumpLevel * body);
    }
    return out;
}

// A falling laser tone with some grit.
std::vector<float> Zap(const Params& p, Rng& rng, double rate) {
    const double len = p.Num("length", 0.25);
    const double f0 = p.Hz("freq", 1600), f1 = p.Hz("to", 120);
    const double grit = p.Num("grit", 0.2);
    Osc o(ParseWave(p.Str("wave", "square")), rate);
    Biquad lp;
    // Set once, since the grit keeps its colour while the tone falls.
    lp.SetLowpass(rate, 3000, 0.7);
    std::vector<float> out(Samples(len, rate));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = f0 * std::pow(f1 / f0, t / len);
        out[i] = static_cast<float>((o.Next(f) + grit * lp.Process(rng.Noise())) * EnvPerc(t, 0.002, len / 2));
    }
    return out;
}

// Absent keys keep the defaults of NoteShape. The rate and delay of the vibrato can't be set from
// the parameters.
NoteShape ShapeFrom(const Params& p, const char* waveDefault) {
    NoteShape sh;
    sh.wave = ParseWave(p.Str("wave", waveDefault));
    sh.attack = p.Num("attack", sh.attack);
    sh.decay = p.Num("decay", sh.decay);
    sh.sustain = p.Num("sustain", sh.sustain);
    sh.release = p.Num("release", sh.release);
    sh.vibrato = p.Num("vibrato", 0);
    return sh;
}

std::vector<double> Beats(const Params& p, const char* key, size_t n) {
    // Notes without an entry last one beat, and entries beyond the last note are ignored: three
    // notes with [0.5] get 0.5, 1 and 1.
    std::vector<double> b(n, 1.0);
    if (const Json* j = p.Get(key)) {
        if (!j->is_array()) throw std::runtime_error(std::string(key) + " must be a list of numbers");
        for (size_t i = 0; i < n && i < j->size(); ++i) b[i] = (*j)[i].get<double>();
    }
    return b;
}

// A short tune: lead notes with lengths in beats, an optional bass line under it.
std::vector<float> Jingle(const Params& p, Rng&, double rate) {
    const auto notes = p.Strings("notes");
    if (notes.empty()) throw std::runtime_error("jingle needs notes");
    // 240 beats a minute make a beat of 0.25 seconds.
    const double beat = 60.0 / p.Num("bpm", 240);
    const double gate = p.Num("gate", 0.85);
    const auto beats = Beats(p, "beats", notes.size());
    const NoteShape sh = ShapeFrom(p, "square");
    double total = 0;
    for (double b : beats) total += b * beat;
    Buffer buf;
    // Leaves room for the last note's release and a little silence after it.
    buf.s.assign(Samples(total + sh.release + 0.05, rate), 0.0f);
    double t = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        // "-" is a rest: nothing is written, but time still moves on. The gate shortens the
        // sounding part only, so the notes separate without changing the rhythm.
        if (notes[i] != "-") AddNote(buf, rate, t, beats[i] * beat * gate, NoteHz(notes[i]), 1.0, sh);
        t += beats[i] * beat;
    }
    const auto bass = p.Strings("bass");
    if (!bass.empty()) {
        const auto bb = Beats(p, "bassBeats", bass.size());
        // The bass takes over the lead's envelope and vibrato and changes only the wave. It
        // doesn't lengthen the buffer, which was sized by the lead.
        NoteShape bs = sh;
        bs.wave = ParseWave(p.Str("bassWave", "triangle"));
        t = 0;
        for (size_t i = 0; i < bass.size(); ++i) {
            if (bass[i] != "-") AddNote(buf, rate, t, bb[i] * beat * gate, NoteHz(bass[i]), 0.7, bs);
            t += bb[i] * beat;
        }
    }
    return buf.s;
}

std::vector<float> Layer(const Params& p, Rng& rng, double rate) {
    const Json* layers = p.Get("layers");
    if (!layers || !layers->is_array() || layers->empty()) throw std::runtime_error("layer needs layers");
    std::vector<float> out;
    for (const Json& part : *layers) {
        // The parts share one Rng, so adding or reordering parts changes the noise in those after
        // it.
        Params pp(part);
        auto s = Render(pp, rng, rate);
        // Evens out the parts first, so that gain means the same for a quiet recipe as for a loud
        // one.
        Normalize(s, 1.0);
        Mix(out, s, pp.Num("at", 0), pp.Num("gain", 1.0), rate);
    }
    return out;
}

// --- loops -----------------------------------------------------------------------

int RomanDegree(std::string r) {
    // Upper and lower case mean the same; whether a chord is major or minor follows from the
    // song's scale. The result counts from 0, so "V" gives 4. The cast is needed because toupper
    // is undefined for negative char values.
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char* names[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
    for (int i = 0; i < 7; ++i)
        if (r == names[i]) return i;
    throw std::runtime_error("bad chord '" + r + "' (use I..VII)");
}

// degree counts scale steps from the root, with 7 an octave above it; length is in eighths, like
// step.
struct MelodyNote {
    int step;  // eighth within the phrase
    int length;
    int degree;
};

// A chiptune loop: a generated melody in a two-bar phrase form over a chord
// progression, with bass, pad, arpeggio and drums. Every part is written into a
// wrapping buffer of exactly the loop's length, so tails cross the loop point and the
// file loops without a seam.
std::vector<float> Song(const Params& p, Rng& rng, double rate) {
    const double bpm = p.Num("bpm", 120);
    const int bars = std::max(2, static_cast<int>(p.Num("bars", 8)));
    const int root = NoteMidi(p.Str("key", "C4"));
    const bool minor = p.Str("scale", "major") == "minor";
    static const int majorSteps[] = {0, 2, 4, 5, 7, 9, 11};
    static const int minorSteps[] = {0, 2, 3, 5, 7, 8, 10};
    const int* steps = minor ? minorSteps : majorSteps;
    // Turns a scale step into a MIDI note. The octave is rounded down for negative steps too, so
    // that the table index stays within 0 to 6: -1 gives octave -1 and index 6, in major root - 12
    // + 11, one semitone below the root.
    auto degreeMidi = [&](int deg) {
        const int oct = deg >= 0 ? deg / 7 : -((-deg + 6) / 7);
        return root + oct * 12 + steps[deg - oct * 7];
    };
    std::vector<int> prog;
    for (auto& r : p.Strings("progression")) prog.push_back(RomanDegree(r));
    // Without a progression the chords are I, V, VI, IV. Bars beyond its end start it again.
    if (prog.empty()) prog = {0, 4, 5, 3};
    auto chordOf = [&](int bar) { return prog[static_cast<size_t>(bar) % prog.size()]; };

    const double beat = 60.0 / bpm, eighth = beat / 2;
    // Four beats to the bar: 8 bars at 120 make 16 seconds.
    const size_t n = Samples(bars * 4 * beat, rate);
    auto make = [&] {
        Buffer b;
        b.s.assign(n, 0.0f);
        b.wrap = true;
        return b;
    };
    Buffer lead = make(), bass = make(), pad = make(), arp = make(), drums = make();

    // Melody: phrases by letter (form "ABAC"); a letter's first use fixes its notes.
    std::string form = p.Str("form", "ABAC");
    const double density = p.Num("density", 0.55);
    std::map<char, std::vector<MelodyNote>> phrases;
    // The melody starts around the octave above the root. prev is carried from phrase to phrase,
    // so a new one takes up near where the last left off.
    int prev = 7;
    // A phrase covers two bars and the count is rounded up, so 5 bars give 3 phrases.
    const int phraseCount = (bars + 1) / 2;
    for (int ph = 0; ph < phraseCount; ++ph) {
        const char letter = form[static_cast<size_t>(ph) % form.size()];
        // Matters only if the closing phrase has a new letter, as C has in ABAC over eight bars. A
        // repeated letter keeps the ending it was given at its first use.
        const bool last = ph == phraseCount - 1;
        // A repeated letter replays its notes as they are, though they were fitted to the chords
        // of its first use. With four chords, the second A in ABAC meets the same chords again.
        if (!phrases.count(letter)) {
            std::vector<MelodyNote> notes;
            for (int s = 0; s < 16; ++s) {
                const int pos = s % 8;
                const int chord = chordOf(ph * 2 + s / 8);
                // Notes are likeliest on the first and third beats, then on the other two; between
                // beats density decides, 0.55 giving a chance of 0.33.
                double chance = pos % 4 == 0 ? 0.95 : (pos % 2 == 0 ? 0.7 : density * 0.6);
                // The phrase has to open with a note, and the last two eighths are left to its
                // long end note.
                if (s == 0) chance = 1;
                if (s >= 14) chance = 0;
                if (rng.Uniform() >= chance) continue;
                int deg;
                if (pos % 2 == 0) {
                    // On a beat the melody wanders up to two steps from prev and then takes the
                    // nearest root, third or fifth of the chord in any octave searched. For chord
                    // 4 and target 7, both 6 and 8 are one step off; the strict comparison keeps
                    // 6, which was found first.
                    const int target = prev + rng.Int(-2, 2);
                    deg = chord;
                    for (int c = chord - 7; c <= chord + 14; ++c) {
                        // The second + 7 and % 7 keep the remainder from going negative for steps
                        // below the chord's root.
                        const int rel = ((c - chord) % 7 + 7) % 7;
                        if ((rel == 0 || rel == 2 || rel == 4) && std::abs(c - target) < std::abs(deg - target)) deg = c;
                    }
                } else {
                    deg = prev + (rng.Uniform() < 0.5 ? -1 : 1) * rng.Int(1, 2);
                }
                // Limits the tune to steps 3 to 12, so that it can't drift away over many notes.
                deg = std::clamp(deg, 3, 12);
                notes.push_back({s, 1, deg});
                prev = deg;
            }
            // The phrase ends on a long chord root (the tonic for the closing phrase).
            const int endChord = last ? 0 : chordOf(ph * 2 + 1);
            int endDeg = endChord + 7;
            if (std::abs(endChord + 14 - prev) < std::abs(endDeg - prev) && endChord + 14 <= 12) endDeg = endChord + 14;
            notes.push_back({12, 4, endDeg});
            // Each note lasts until the next one starts, four eighths at most. A drawn note
            // directly before the end note gets length 0 if it sits on step 12 and -1 on step 13;
            // the loop below drops both, so the end note takes their place.
            for (size_t k = 0; k + 1 < notes.size(); ++k)
                notes[k].length = std::min(4, notes[k + 1].step - notes[k].step);
            std::vector<MelodyNote> clean;
            for (auto& m : notes)
                if (m.length > 0) clean.push_back(m);
            phrases[letter] = clean;
        }
        NoteShape sh;
        sh.wave = ParseWave(p.Str("lead", "pulse25"));
        sh.vibrato = p.Num("vibrato", 0.12);
        const double gate = p.Num("gate", 0.8);
        for (auto& m : phrases[letter]) {
            // Phrase 1, step 4 is eighth number 20, which at 120 falls on second 5.
            const double start = (ph * 16 + m.step) * eighth;
            AddNote(lead, rate, start, m.length * eighth * gate, MidiHz(degreeMidi(m.degree)), 1.0, sh);
        }
    }

    // Bass.
    {
        NoteShape sh;
        sh.wave = ParseWave(p.Str("bassWave", "triangle"));
        sh.sustain = 0.8;
        const std::string style = p.Str("bass", "root");
        for (int bar = 0; bar < bars; ++bar) {
            int m = degreeMidi(chordOf(bar)) - 12;
            // Keeps the bass between 5 semitones below and 6 above the low root. In major, V would
            // lie 7 above, so it moves down an octave to 5 below.
            if (m > root - 12 + 6) m -= 12;
            const double t0 = bar * 4 * beat;
            if (style == "drive") {
                for (int e = 0; e < 8; ++e) AddNote(bass, rate, t0 + e * eighth, eighth * 0.7, MidiHz(m + (e % 2) * 12), 1, sh);
            } else if (style == "walk") {
                // Semitones above the bass note: root, fifth, octave, fifth.
                const int off[] = {0, 7, 12, 7};
                for (int q = 0; q < 4; ++q) AddNote(bass, rate, t0 + q * beat, beat * 0.8, MidiHz(m + off[q]), 1, sh);
            } else {
                // Used for "root" and also for any style name not matched above; no error is
                // raised.
                AddNote(bass, rate, t0, beat * 1.8, MidiHz(m), 1, sh);
                AddNote(bass, rate, t0 + 2 * beat, beat * 1.8, MidiHz(m), 1, sh);
            }
        }
    }

    // Pad: the chord held through each bar, two detuned saws through a low-pass.
    if (p.Bool("pad", true)) {
        const double barLen = 4 * beat;
        for (int bar = 0; bar < bars; ++bar) {
            const int c = chordOf(bar);
            for (int k = 0; k < 3; ++k) {
                // Stacks every second scale step, so the triad is major or minor as the scale has
                // it.
                const double hz = MidiHz(degreeMidi(c + 2 * k));
                Osc a(Wave::Saw, rate), b(Wave::Saw, rate);
                // Each voice has its own filter, because a filter carries its past samples along
                // and would mix the voices.
                Biquad lp;
                lp.SetLowpass(rate, 1400, 0.7);
                const long long start = std::lround(bar * barLen * rate);
                // Runs 0.3 seconds past the bar, so that the release fades under the next chord;
                // the last bar's tail wraps round to the first.
                const size_t len = Samples(barLen + 0.3, rate);
                for (size_t i = 0; i < len; ++i) {
                    const double t = static_cast<double>(i) / rate;
                    const double e = EnvAdsr(t, barLen - 0.05, 0.25, 0.2, 0.8, 0.3);
                    // The two saws lie 0.35 percent above and below the note. At 440 Hz they are
                    // about 3 Hz apart, which gives the slow beating of a fuller sound.
                    const double v = lp.Process(a.Next(hz * 1.0035) + b.Next(hz * 0.9965));
                    pad.Add(start + static_cast<long long>(i), v * e * 0.5);
                }
            }
        }
    }

    // Arpeggio in sixteenths, an octave up.
    if (p.Bool("arp", false)) {
        NoteShape sh;
        sh.wave = Wave::Pulse12;
        sh.decay = 0.05;
        sh.sustain = 0.3;
        sh.release = 0.03;
        // Scale steps above the chord root: root, third, fifth, octave.
        const int pattern[] = {0, 2, 4, 7};
        for (int bar = 0; bar < bars; ++bar) {
            const int c = chordOf(bar) + 7;
            for (int s = 0; s < 16; ++s) {
                const double t = bar * 4 * beat + s * beat / 4;
                AddNote(arp, rate, t, beat / 4 * 0.6, MidiHz(degreeMidi(c + pattern[s % 4])), 1, sh);
            }
        }
    }

    // Drums from three pre-made hits.
    const std::string kit = p.Str("drums", "soft");
    if (kit != "none") {
        // Renders a hit once from a function of time; put then copies it to each place at its own
        // level. The noise is drawn after the melody, so another kit leaves the tune unchanged.
        auto hit = [&](double len, auto fn) {
            std::vector<float> s(Samples(len, rate));
            for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(fn(static_cast<double>(i) / rate));
            return s;
        };
        Osc ko(Wave::Sine, rate), so(Wave::Sine, rate);
        // The pitch drops quickly from 135 to 45 Hz, which gives the kick its knock.
        auto kick = hit(0.25, [&](double t) { return ko.Next(45 + 90 * std::exp(-t / 0.03)) * std::exp(-t / 0.12); });
        Biquad sb, hb;
        sb.SetBandpass(rate, 1800, 0.7);
        hb.SetHighpass(rate, 6000, 0.7);
        auto snare = hit(0.2, [&](double t) {
            return (sb.Process(rng.Noise()) * 1.6 + 0.4 * so.Next(190)) * std::exp(-t / 0.06);
        });
        auto hat = hit(0.06, [&](double t) { return hb.Process(rng.Noise()) * std::exp(-t / 0.015); });
        auto put = [&](const std::vector<float>& s, double t, double g) {
            const long long start = std::lround(t * rate);
            for (size_t i = 0; i < s.size(); ++i) drums.Add(start + static_cast<long long>(i), s[i] * g);
        };
        for (int bar = 0; bar < bars; ++bar) {
            const double t0 = bar * 4 * beat;
            for (int e = 0; e < 8; ++e) {
                const double t = t0 + e * eighth;
                const bool onBeat = e % 2 == 0;
                // e counts eighths, so even values are beats: 0 and 4 are the first and third, 2
                // and 6 the second and fourth.
                if (kit == "soft") {
                    if (e == 0) put(kick, t, 0.8);
                    if (!onBeat) put(hat, t, 0.35);
                } else if (kit == "pop") {
                    if (e == 0 || e == 4) put(kick, t, 1.0);
                    if (e == 2 || e == 6) put(snare, t, 0.7);
                    put(hat, t, onBeat ? 0.3 : 0.45);
                } else if (kit == "drive") {
                    if (onBeat) put(kick, t, 1.0);
                    if (e == 2 || e == 6) put(snare, t, 0.8);
                    put(hat, t, 0.45);
                    put(hat, t + eighth / 2, 0.25);
                } else {
                    throw std::runtime_error("unknown drums '" + kit + "' (none, soft, pop, drive)");
                }
            }
        }
    }

    // Echo on the lead, run around the loop until it has settled.
    const double echo = p.Num("echo", 0.25);
    std::vector<float> wet(n, 0.0f);
    if (echo > 0) {
        // The echo comes three eighths later, 0.75 seconds at 120. The cap at n - 1 keeps the
        // delay shorter than the loop, so i + n - d can't fall below 1.
        const size_t d = std::min(n - 1, Samples(3 * eighth, rate));
        // Each repeat is 0.35 of the one before. In the first pass the opening samples still read
        // silence from the end of wet; the later passes bring the echoes of the loop's end round
        // to its start.
        for (int pass = 0; pass < 3; ++pass)
            for (size_t i = 0; i < n; ++i) wet[i] = static_cast<float>(lead.s[i] + 0.35 * wet[(i + n - d) % n]);
    }

    // wet contains the lead itself, so subtracting the lead leaves just the repeats, and echo sets
    // only their level. With 0.25 the first repeat reaches 0.25 * 0.35, about 0.09 of the lead.
    std::vector<float> out(n);
    const double lv = p.Num("leadLevel", 0.32), bv = p.Num("bassLevel", 0.3), pv = p.Num("padLevel", 0.12);
    const double av = p.Num("arpLevel", 0.1), dv = p.Num("drumLevel", 0.22);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<float>(lv * (lead.s[i] + echo * (wet[i] - lead.s[i])) + bv * bass.s[i] + pv * pad.s[i] +
                                    av * arp.s[i] + dv * drums.s[i]);
    return out;
}

using RecipeFn = std::function<std::vector<float>(const Params&, Rng&, double)>;

// A new recipe needs an entry here to be found by Render and listed by RecipeNames. The table is
// made on the first call and kept.
const std::map<std::string, RecipeFn>& Recipes() {
    static const std::map<std::string, RecipeFn> m = {
        {"blip", Blip},   {"chime", Chime}, {"pop", Pop},       {"whoosh", Whoosh}, {"sparkle", Sparkle},
        {"meow", Meow},   {"boom", Boom},   {"zap", Zap},       {"jingle", Jingle}, {"layer", Layer},
        {"song", Song},   {"silence", [](const Params& p, Rng&, double rate) { return Silence(p.Num("length", 0.1), rate); }},
    };
    return m;
}

}  // namespace

// An absent key gives the default, but a present one of the wrong type throws with the key's name,
// so a mistake in the parameters isn't hidden by a default.
double Params::Num(const char* key, double def) const {
    const Json* v = Get(key);
    if (!v) return def;
    if (!v->is_number()) throw std::runtime_error(std::string(key) + " must be a number");
    return v->get<double>();
}

bool Params::Bool(const char* key, bool def) const {
    const Json* v = Get(key);
    if (!v) return def;
    if (!v->is_boolean()) throw std::runtime_error(std::string(key) + " must be true or false");
    return v->get<bool>();
}

std::string Params::Str(const char* key, const std::string& def) const {
    const Json* v = Get(key);
    if (!v) return def;
    if (!v->is_string()) throw std::runtime_error(std::string(key) + " must be a text");
    return v->get<std::string>();
}

// Takes a plain number as Hz or a text as a note name, so "freq" may be 880 or "A5".
double Params::Hz(const char* key, double def) const {
    const Json* v = Get(key);
    if (!v) return def;
    if (v->is_number()) return v->get<double>();
    if (v->is_string()) return NoteHz(v->get<std::string>());
    throw std::runtime_error(std::string(key) + " must be Hz or a note name");
}

// An absent key gives an empty list, which callers use to fall back on their own notes or to leave
// a part out.
std::vector<std::string> Params::Strings(const char* key) const {
    std::vector<std::string> out;
    const Json* v = Get(key);
    if (!v) return out;
    if (!v->is_array()) throw std::runtime_error(std::string(key) + " must be a list of texts");
    for (auto& e : *v) {
        if (!e.is_string()) throw std::runtime_error(std::string(key) + " must be a list of texts");
        out.push_back(e.get<std::string>());
    }
    return out;
}

// A key set to null counts as absent, so callers have just one case to test. The pointer leads to
// the stored value and is not a copy.
const Json* Params::Get(const char* key) const {
    auto it = j_.find(key);
    return it == j_.end() || it->is_null() ? nullptr : &*it;
}

std::vector<float> Render(const Params& p, Rng& rng, double rate) {
    // A missing "recipe" gives an empty name, which isn't in the table and so ends in the error
    // below.
    const std::string name = p.Str("recipe", "");
    auto it = Recipes().find(name);
    if (it == Recipes().end()) throw std::runtime_error("unknown recipe '" + name + "'");
    return it->second(p, rng, rate);
}

// The names come out in alphabetical order, since the table is a std::map.
std::vector<std::string> RecipeNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : Recipes()) out.push_back(k);
    return out;
}

}  // namespace soundgen
