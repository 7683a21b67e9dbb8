#pragma once
// Small synthesis kit for the sound generator: seeded noise, oscillators, filters,
// envelopes and a mono buffer that can wrap (for seamless loops).
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// SplitMix64: the same numbers on every platform and library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    double Uniform();  // [0, 1)
    double Range(double a, double b) { return a + (b - a) * Uniform(); }
    int Int(int lo, int hi);  // inclusive
    double Noise() { return Uniform() * 2.0 - 1.0; }

private:
    uint64_t state_;
};

uint64_t HashText(const std::string& s);

enum class Wave { Sine, Triangle, Square, Saw, Pulse25, Pulse12, Bell };
Wave ParseWave(const std::string& name);

// Band-limited where it matters (PolyBLEP edges), phase in cycles.
class Osc {
public:
    Osc(Wave w, double rate) : wave_(w), rate_(rate) {}
    double Next(double freq);
    void Reset(double phase = 0) { phase_ = phase; }

private:
    Wave wave_;
    double rate_;
    double phase_ = 0;
};

// RBJ biquad; SetX may be called per block for sweeps.
class Biquad {
public:
    void SetLowpass(double rate, double freq, double q);
    void SetHighpass(double rate, double freq, double q);
    void SetBandpass(double rate, double freq, double q);
    double Process(double x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack / exponential decay, or a linear ADSR over a note of known length.
double EnvPerc(double t, double attack, double decay);
double EnvAdsr(double t, double length, double attack, double decayTime, double sustain, double release);

// "C4", "F#5", "Bb3" or a number of Hz as text.
double NoteHz(const std::string& note);
double MidiHz(double midi);
int NoteMidi(const std::string& note);

// Mono float buffer; Add() past the end wraps when the buffer is a loop.
struct Buffer {
    std::vector<float> s;
    bool wrap = false;
    void Add(long long i, double v);
    size_t size() const { return s.size(); }
};

void Normalize(std::vector<float>& s, double peak);
// Short fades so one-shot effects start and end without a click.
void Declick(std::vector<float>& s, double rate, double seconds);

}  // namespace soundgen
