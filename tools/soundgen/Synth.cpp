/*
 * Supplies the parts for building sounds sample by sample: seeded noise, oscillators, filters,
 * envelopes and a buffer to mix into, with Normalize and Declick as finishing passes. Osc, Biquad
 * and Rng carry state from call to call, so the order and number of calls decide the output. The
 * envelopes and note conversions depend on their arguments alone. Unknown wave names and malformed
 * notes throw, while filter and oscillator frequencies out of range are clamped.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace soundgen {
namespace {
constexpr double kPi = 3.14159265358979323846;

// Rounds off a step of height 2 within one sample either side of phase 0, which reduces aliasing.
// With dt 0.04 and t 0.01 it gives 0.25 + 0.25 - 0.0625 - 1 = -0.5625, so a pulse just past its
// rising edge is 0.4375 instead of 1. A dt of 0 meets neither test and is never a divisor.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double PulseWave(double phase, double dt, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    // Moves the falling edge to phase 0, where PolyBlep expects it: phase 0.1 with duty 0.25
    // becomes 0.85.
    double p2 = phase - duty;
    if (p2 < 0) p2 += 1.0;
    v -= PolyBlep(p2, dt);
    return v;
}
}  // namespace

uint64_t Rng::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53, never 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

int Rng::Int(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
}

uint64_t HashText(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    // unsigned char makes bytes above 127 hash alike whether or not char is signed. main seeds
    // each sound from this hash, so a change here alters the noise.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

Wave ParseWave(const std::string& n) {
    if (n == "sine") return Wave::Sine;
    if (n == "triangle") return Wave::Triangle;
    if (n == "square") return Wave::Square;
    if (n == "saw") return Wave::Saw;
    if (n == "pulse25") return Wave::Pulse25;
    if (n == "pulse12") return Wave::Pulse12;
    if (n == "bell") return Wave::Bell;
    throw std::runtime_error("unknown wave '" + n + "'");
}

double Osc::Next(double freq) {
    const double dt = std::clamp(freq / rate_, 0.0, 0.5);
    double v = 0;
    switch (wave_) {
        case Wave::Sine: v = std::sin(2 * kPi * phase_); break;
        case Wave::Triangle: v = 4.0 * std::fabs(phase_ - 0.5) - 1.0; break;  // soft harmonics, little aliasing
        case Wave::Square: v = PulseWave(phase_, dt, 0.5); break;
        case Wave::Pulse25: v = PulseWave(phase_, dt, 0.25); break;
        case Wave::Pulse12: v = PulseWave(phase_, dt, 0.125); break;
        case Wave::Saw: v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt); break;
        case Wave::Bell: {
            // Slightly inharmonic partials, as a struck bar has.
            const double p = 2 * kPi * phase_;
            v = std::sin(p) + 0.45 * std::sin(2.0 * p) + 0.25 * std::sin(3.01 * p) + 0.12 * std::sin(4.2 * p);
            v /= 1.6;
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
    return v;
}

namespace {
struct Rbj {
    double w, cw, sw, alpha;
    Rbj(double rate, double freq, double q) {
        // At a rate of 22050 the cutoff stays within 10 to 9922.5 Hz. With the floor on q this
        // keeps alpha above 0, so a0 exceeds 1 in the setters.
        freq = std::clamp(freq, 10.0, rate * 0.45);
        w = 2 * kPi * freq / rate;
        cw = std::cos(w);
        sw = std::sin(w);
        alpha = sw / (2 * std::max(q, 0.05));
    }
};
}  // namespace

// Replaces the coefficients but keeps the sample history, so a sweep continues without restarting
// the filter. Dividing by a0 here spares Process the division.
void Biquad::SetLowpass(double rate, double freq, double q) {
    Rbj r(rate, freq, q);
    const double a0 = 1 + r.alpha;
    b0_ = (1 - r.cw) / 2 / a0;
    b1_ = (1 - r.cw) / a0;
    b2_ = b0_;
    a1_ = -2 * r.cw / a0;
    a2_ = (1 - r.alpha) / a0;
}

void Biquad::SetHighpass(double rate, double freq, double q) {
    Rbj r(rate, freq, q);
    const double a0 = 1 + r.alpha;
    b0_ = (1 + r.cw) / 2 / a0;
    b1_ = -(1 + r.cw) / a0;
    b2_ = b0_;
    a1_ = -2 * r.cw / a0;
    a2_ = (1 - r.alpha) / a0;
}

void Biquad::SetBandpass(double rate, double freq, double q) {
    Rbj r(rate, freq, q);
    const double a0 = 1 + r.alpha;
    b0_ = r.alpha / a0;
    b1_ = 0;
    b2_ = -r.alpha / a0;
    a1_ = -2 * r.cw / a0;
    a2_ = (1 - r.alpha) / a0;
}

double Biquad::Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

double EnvPerc(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    // decay is a time constant, not a length: one decay after the peak the level is about 0.37.
    return std::exp(-(t - attack) / std::max(decay, 1e-4));
}

double EnvAdsr(double t, double length, double attack, double decayTime, double sustain, double release) {
    if (t < 0 || t >= length + release) return 0;
    double level;
    // A zero attack or decayTime skips its branch, so neither divides by 0. With attack 0.01,
    // decayTime 0.1 and sustain 0.5, t = 0.06 gives 0.75.
    if (t < attack) level = t / attack;
    else if (t < attack + decayTime) level = 1.0 - (1.0 - sustain) * (t - attack) / decayTime;
    else level = sustain;
    if (t > length) {
        // Release from wherever the note had got to.
        double atEnd = EnvAdsr(length, length, attack, decayTime, sustain, 0);
        level = atEnd * (1.0 - (t - length) / release);
    }
    return level;
}

int NoteMidi(const std::string& note) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.empty() || note[0] < 'A' || note[0] > 'G') throw std::runtime_error("bad note '" + note + "'");
    // "Bb3" starts at 11, drops to 10 for the flat and gains (3 + 1) * 12, giving 58; "A4" gives
    // 69, which MidiHz maps to 440.
    int m = base[note[0] - 'A'];
    size_t i = 1;
    while (i < note.size() && (note[i] == '#' || note[i] == 'b')) {
        m += note[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= note.size()) throw std::runtime_error("note without octave '" + note + "'");
    int octave = std::stoi(note.substr(i));
    return m + (octave + 1) * 12;
}

double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double NoteHz(const std::string& note) {
    if (!note.empty() && (std::isdigit(static_cast<unsigned char>(note[0])) || note[0] == '.')) return std::stod(note);
    return MidiHz(NoteMidi(note));
}

void Buffer::Add(long long i, double v) {
    const long long n = static_cast<long long>(s.size());
    if (n == 0) return;
    if (i < 0 || i >= n) {
        if (!wrap) return;
        // The remainder keeps the sign of i, so -3 in a buffer of 10 stays -3 and then becomes 7.
        i %= n;
        if (i < 0) i += n;
    }
    s[static_cast<size_t>(i)] += static_cast<float>(v);
}

void Normalize(std::vector<float>& s, double peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    const float k = static_cast<float>(peak / m);
    for (float& v : s) v *= k;
}

void Declick(std::vector<float>& s, double rate, double seconds) {
    // Half the length at most, so the two fades never overlap. If n is 0 the loop is skipped and
    // nothing is divided by it.
    const size_t n = std::min(s.size() / 2, static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

}  // namespace soundgen
