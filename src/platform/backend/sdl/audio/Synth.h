// Small building blocks for making the game's sounds in code: tones, filtered noise, plucked strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::sdl {

enum class Wave { Sine, Square, Saw, Triangle };

// Linear attack, then exponential fall with the given time constant; everything in seconds.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.1f;
};

// Writes mono float samples (about -1..1) into a buffer the caller owns; every call mixes (adds).
class Synth {
public:
    Synth(int sampleRate, uint32_t seed);

    int SampleRate() const { return rate; }
    std::vector<float> Silence(float seconds) const;

    // A tone gliding exponentially from one frequency to another over its duration.
    void Tone(std::vector<float>& out, float start, float duration, float fromHz, float toHz, Wave wave, float gain,
              const Envelope& envelope) const;
    // White noise through a low-pass whose cutoff glides from one frequency to another.
    void Noise(std::vector<float>& out, float start, float duration, float gain, const Envelope& envelope,
               float cutoffFromHz, float cutoffToHz);
    // Noise with its low end removed: clicks, hats, the crack of a shot.
    void HighNoise(std::vector<float>& out, float start, float duration, float gain, const Envelope& envelope,
                   float cutoffHz);
    // A plucked string (Karplus-Strong): bow strings and the music's arpeggio.
    void Pluck(std::vector<float>& out, float start, float duration, float hz, float gain, float damping);

    // Scales so the loudest sample reaches peak.
    static void Normalize(std::vector<float>& samples, float peak);
    static float MidiToHz(int note);

private:
    float NextNoise();
    size_t Index(float seconds) const;

    int rate;
    uint32_t state;
};

}  // namespace engine::sdl
