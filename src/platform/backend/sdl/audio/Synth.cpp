// Oscillators, filtered noise and a plucked string, cheap per sample: steady tones rotate a phasor, glides and
// envelopes step by a factor, so the inner loops call no pow, exp or sin at a constant pitch.
#include "platform/backend/sdl/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl {

namespace {

// Ends every sound with a short fade so a cut-off envelope never clicks.
constexpr float kTailFade = 0.004f;
// A gliding filter's cutoff is worked out afresh every this many samples, not every sample.
constexpr size_t kFilterControlSamples = 16;

// An envelope walked one sample at a time: after the attack the exponential fall is one multiply a sample.
class EnvelopeWalk {
public:
    EnvelopeWalk(const Envelope& envelope, float duration, int rate)
        : attack(envelope.attack), duration(duration), step(1.0 / rate),
          fallPerSample(std::exp(-1.0 / (static_cast<double>(std::max(envelope.decay, 0.0001f)) * rate))),
          decay(std::max(envelope.decay, 0.0001f)) {}

    float Next() {
        const float t = static_cast<float>(static_cast<double>(sample++) * step);
        const float rise = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
        float fall = 1.0f;
        if (t > attack) {
            // The first sample past the attack starts the fall where the formula puts it, then it steps.
            fallen = fallen < 0.0 ? std::exp(-static_cast<double>(t - attack) / decay) : fallen * fallPerSample;
            fall = static_cast<float>(fallen);
        }
        const float tail = std::clamp((duration - t) / kTailFade, 0.0f, 1.0f);
        return rise * fall * tail;
    }

private:
    float attack;
    float duration;
    double step;
    double fallPerSample;
    double decay;
    double fallen = -1.0;
    size_t sample = 0;
};

// The per-sample factor of an exponential glide from one value to another over count samples (1 when constant).
double GlidePerSample(float from, float to, size_t count) {
    if (from == to || count == 0) return 1.0;
    return std::pow(static_cast<double>(to) / static_cast<double>(from), 1.0 / static_cast<double>(count));
}

// A sine at a steady pitch by rotating a phasor: no sin call per sample. Starts one step in, like the
// phase-accumulating oscillator.
class SteadySine {
public:
    explicit SteadySine(double cyclesPerSample)
        : twiceCos(2.0 * std::cos(2.0 * std::numbers::pi * cyclesPerSample)),
          current(std::sin(2.0 * std::numbers::pi * cyclesPerSample)) {}

    float Next() {
        const double value = current;
        const double next = twiceCos * current - previous;
        previous = current;
        current = next;
        return static_cast<float>(value);
    }

private:
    double twiceCos;
    double previous = 0.0;
    double current;
};

float Oscillate(Wave wave, float phase) {
    const float cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(2.0f * std::numbers::pi_v<float> * cycle);
        case Wave::Square: return cycle < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw: return 2.0f * cycle - 1.0f;
        case Wave::Triangle: return 1.0f - 4.0f * std::abs(cycle - 0.5f);
    }
    return 0.0f;
}

float OnePole(float cutoffHz, int rate) {
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / static_cast<float>(rate));
}

}  // namespace

Synth::Synth(int sampleRate, uint32_t seed) : rate(sampleRate), state(seed == 0 ? 1u : seed) {}

std::vector<float> Synth::Silence(float seconds) const {
    return std::vector<float>(Index(seconds), 0.0f);
}

size_t Synth::Index(float seconds) const {
    return static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(rate));
}

float Synth::NextNoise() {
    // xorshift32: cheap, repeatable noise so every run synthesizes the same sounds.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

void Synth::Tone(std::vector<float>& out, float start, float duration, float fromHz, float toHz, Wave wave,
                 float gain, const Envelope& envelope) const {
    const size_t first = Index(start);
    const size_t count = Index(duration);
    EnvelopeWalk level(envelope, duration, rate);
    const size_t end = std::min(count, out.size() > first ? out.size() - first : 0);
    if (wave == Wave::Sine && fromHz == toHz) {
        SteadySine sine(static_cast<double>(fromHz) / rate);
        for (size_t i = 0; i < end; ++i) {
            out[first + i] += gain * level.Next() * sine.Next();
        }
        return;
    }
    const double glide = GlidePerSample(fromHz, toHz, count);
    double hz = fromHz;
    double phase = 0.0;
    for (size_t i = 0; i < end; ++i) {
        phase += hz / rate;
        phase -= std::floor(phase);
        hz *= glide;
        out[first + i] += gain * level.Next() * Oscillate(wave, static_cast<float>(phase));
    }
}

void Synth::Noise(std::vector<float>& out, float start, float duration, float gain, const Envelope& envelope,
                  float cutoffFromHz, float cutoffToHz) {
    const size_t first = Index(start);
    const size_t count = Index(duration);
    EnvelopeWalk level(envelope, duration, rate);
    const double glide = GlidePerSample(cutoffFromHz, cutoffToHz, count);
    const double controlGlide = std::pow(glide, static_cast<double>(kFilterControlSamples));
    double cutoff = cutoffFromHz;
    float a = OnePole(cutoffFromHz, rate);
    float low = 0.0f;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        if (i % kFilterControlSamples == 0 && i > 0) {
            cutoff *= controlGlide;
            a = OnePole(static_cast<float>(cutoff), rate);
        }
        low += a * (NextNoise() - low);
        out[first + i] += gain * level.Next() * low;
    }
}

void Synth::HighNoise(std::vector<float>& out, float start, float duration, float gain, const Envelope& envelope,
                      float cutoffHz) {
    const size_t first = Index(start);
    const size_t count = Index(duration);
    const float a = OnePole(cutoffHz, rate);
    EnvelopeWalk level(envelope, duration, rate);
    float low = 0.0f;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float white = NextNoise();
        low += a * (white - low);
        out[first + i] += gain * level.Next() * (white - low);
    }
}

void Synth::Pluck(std::vector<float>& out, float start, float duration, float hz, float gain, float damping) {
    const auto period = std::max<size_t>(2, static_cast<size_t>(static_cast<float>(rate) / hz));
    std::vector<float> line(period);
    for (float& sample : line) {
        sample = NextNoise();
    }
    const size_t first = Index(start);
    const size_t count = Index(duration);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const size_t at = i % period;
        const float current = line[at];
        const float next = line[(at + 1) % period];
        line[at] = damping * 0.5f * (current + next);
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float tail = std::clamp((duration - t) / kTailFade, 0.0f, 1.0f);
        out[first + i] += gain * current * tail;
    }
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (const float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    if (loudest <= 0.0f) {
        return;
    }
    const float scale = peak / loudest;
    for (float& sample : samples) {
        sample *= scale;
    }
}

float Synth::MidiToHz(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

}  // namespace engine::sdl
