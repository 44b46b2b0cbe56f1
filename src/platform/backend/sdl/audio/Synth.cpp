// Oscillators, filtered noise and a plucked string, kept simple enough to run at start-up in milliseconds.
#include "platform/backend/sdl/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl {

namespace {

// Ends every sound with a short fade so a cut-off envelope never clicks.
constexpr float kTailFade = 0.004f;

float Envelop(const Envelope& envelope, float t, float duration) {
    const float rise = envelope.attack > 0.0f ? std::min(t / envelope.attack, 1.0f) : 1.0f;
    const float fall = std::exp(-std::max(t - envelope.attack, 0.0f) / std::max(envelope.decay, 0.0001f));
    const float tail = std::clamp((duration - t) / kTailFade, 0.0f, 1.0f);
    return rise * fall * tail;
}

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
    float phase = 0.0f;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float hz = fromHz * std::pow(toHz / fromHz, t / duration);
        phase += hz / static_cast<float>(rate);
        out[first + i] += gain * Envelop(envelope, t, duration) * Oscillate(wave, phase);
    }
}

void Synth::Noise(std::vector<float>& out, float start, float duration, float gain, const Envelope& envelope,
                  float cutoffFromHz, float cutoffToHz) {
    const size_t first = Index(start);
    const size_t count = Index(duration);
    float low = 0.0f;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float cutoff = cutoffFromHz * std::pow(cutoffToHz / cutoffFromHz, t / duration);
        low += OnePole(cutoff, rate) * (NextNoise() - low);
        out[first + i] += gain * Envelop(envelope, t, duration) * low;
    }
}

void Synth::HighNoise(std::vector<float>& out, float start, float duration, float gain, const Envelope& envelope,
                      float cutoffHz) {
    const size_t first = Index(start);
    const size_t count = Index(duration);
    const float a = OnePole(cutoffHz, rate);
    float low = 0.0f;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float white = NextNoise();
        low += a * (white - low);
        out[first + i] += gain * Envelop(envelope, t, duration) * (white - low);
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
