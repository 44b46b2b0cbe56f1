// The recipes of the game's sounds: each is a few layers of tones and filtered noise.
#include "platform/backend/sdl/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/backend/sdl/audio/Synth.h"

namespace engine::sdl {

namespace {

// Loudness of each kind of sound relative to full scale; music sits under the effects.
constexpr float kShotPeak = 0.9f;
constexpr float kEffectPeak = 0.7f;
constexpr float kUiPeak = 0.5f;
constexpr float kMusicPeak = 0.45f;
constexpr uint32_t kNoiseSeed = 0x5eed1234u;
// Each sound draws its noise from a seed of its own, so it comes out the same whichever order sounds are made.
constexpr uint32_t kSeedStep = 0x9e3779b9u;
// MakeNext makes what the menu plays first, then every sound in turn.
constexpr SoundId kMadeFirst[] = {SoundId::MenuMusic, SoundId::ButtonClick};

std::vector<float> Gunshot(Synth& synth, float length, float crack, float body, float bodyHz, float cutoff,
                           float tail) {
    auto out = synth.Silence(length);
    synth.HighNoise(out, 0.0f, 0.03f, crack, {0.0005f, 0.012f}, 2500.0f);
    synth.Noise(out, 0.0f, length, body, {0.001f, tail}, cutoff, cutoff * 0.2f);
    synth.Tone(out, 0.0f, length * 0.6f, bodyHz, bodyHz * 0.4f, Wave::Sine, body * 0.8f, {0.001f, tail * 0.8f});
    Synth::Normalize(out, kShotPeak);
    return out;
}

std::vector<float> MeleeSwing(Synth& synth) {
    constexpr float length = 0.28f;
    auto out = synth.Silence(length);
    // A rising then falling filter sweep reads as air moving past the blade.
    synth.Noise(out, 0.0f, length * 0.5f, 1.0f, {length * 0.45f, 1.0f}, 400.0f, 3000.0f);
    synth.Noise(out, length * 0.5f, length * 0.5f, 1.0f, {0.001f, 0.05f}, 3000.0f, 500.0f);
    Synth::Normalize(out, kEffectPeak);
    return out;
}

std::vector<float> BowShot(Synth& synth) {
    constexpr float length = 0.45f;
    auto out = synth.Silence(length);
    synth.Pluck(out, 0.0f, length, 98.0f, 1.0f, 0.996f);
    synth.Noise(out, 0.02f, 0.25f, 0.4f, {0.03f, 0.08f}, 1500.0f, 600.0f);
    Synth::Normalize(out, kEffectPeak);
    return out;
}

// Metallic clicks, one for each step of a magazine change, at the given times.
std::vector<float> Clicks(Synth& synth, float length, std::initializer_list<float> at, float hz, float thud) {
    auto out = synth.Silence(length);
    for (const float start : at) {
        synth.HighNoise(out, start, 0.04f, 1.0f, {0.0005f, 0.007f}, 2500.0f);
        synth.Tone(out, start, 0.04f, hz, hz * 0.7f, Wave::Square, 0.2f, {0.0005f, 0.008f});
        synth.Noise(out, start, 0.07f, thud, {0.001f, 0.02f}, 900.0f, 300.0f);
    }
    Synth::Normalize(out, kEffectPeak);
    return out;
}

std::vector<float> ShotgunReload(Synth& synth) {
    constexpr float length = 1.0f;
    auto out = synth.Silence(length);
    // Two shells pushed in, then the pump racked back and forth.
    for (const float at : {0.0f, 0.28f}) {
        synth.Noise(out, at, 0.06f, 0.8f, {0.001f, 0.02f}, 1400.0f, 500.0f);
        synth.Tone(out, at, 0.05f, 700.0f, 500.0f, Wave::Triangle, 0.3f, {0.001f, 0.015f});
    }
    synth.Noise(out, 0.62f, 0.12f, 1.0f, {0.01f, 0.05f}, 2500.0f, 900.0f);
    synth.HighNoise(out, 0.78f, 0.05f, 1.0f, {0.0005f, 0.01f}, 2200.0f);
    synth.Noise(out, 0.8f, 0.12f, 0.9f, {0.005f, 0.05f}, 900.0f, 2500.0f);
    Synth::Normalize(out, kEffectPeak);
    return out;
}

std::vector<float> SniperReload(Synth& synth) {
    constexpr float length = 1.0f;
    auto out = synth.Silence(length);
    // The bolt lifted, drawn back, pushed home and locked.
    synth.HighNoise(out, 0.0f, 0.05f, 0.8f, {0.0005f, 0.01f}, 2000.0f);
    synth.Noise(out, 0.12f, 0.18f, 0.7f, {0.02f, 0.08f}, 3000.0f, 1200.0f);
    synth.Noise(out, 0.5f, 0.16f, 0.7f, {0.02f, 0.06f}, 1200.0f, 3000.0f);
    synth.HighNoise(out, 0.68f, 0.05f, 1.0f, {0.0005f, 0.01f}, 1800.0f);
    synth.Tone(out, 0.68f, 0.05f, 1500.0f, 900.0f, Wave::Square, 0.2f, {0.0005f, 0.01f});
    Synth::Normalize(out, kEffectPeak);
    return out;
}

std::vector<float> BowDraw(Synth& synth) {
    constexpr float length = 0.7f;
    auto out = synth.Silence(length);
    // An arrow laid on the rest, then the string creaking as it is drawn.
    synth.Noise(out, 0.0f, 0.1f, 0.5f, {0.005f, 0.04f}, 1800.0f, 800.0f);
    synth.Tone(out, 0.2f, 0.45f, 140.0f, 210.0f, Wave::Saw, 0.15f, {0.2f, 0.2f});
    synth.Noise(out, 0.2f, 0.45f, 0.3f, {0.2f, 0.15f}, 600.0f, 1500.0f);
    Synth::Normalize(out, kEffectPeak * 0.8f);
    return out;
}

// A dry trigger: a light click (pistols, sub-machine guns) or a heavier one (rifles, shotguns).
std::vector<float> EmptyClick(Synth& synth, float hz, float body) {
    constexpr float length = 0.09f;
    auto out = synth.Silence(length);
    synth.HighNoise(out, 0.0f, 0.02f, 1.0f, {0.0002f, 0.004f}, 3500.0f);
    synth.Tone(out, 0.0f, 0.04f, hz, hz * 0.8f, Wave::Square, 0.3f, {0.0003f, 0.006f});
    synth.Noise(out, 0.0f, 0.05f, body, {0.0005f, 0.012f}, 1200.0f, 400.0f);
    Synth::Normalize(out, kEffectPeak * 0.6f);
    return out;
}

std::vector<float> HeavySwing(Synth& synth) {
    constexpr float length = 0.4f;
    auto out = synth.Silence(length);
    synth.Noise(out, 0.0f, length * 0.6f, 1.0f, {length * 0.5f, 1.0f}, 250.0f, 1800.0f);
    synth.Noise(out, length * 0.6f, length * 0.4f, 1.0f, {0.001f, 0.08f}, 1800.0f, 300.0f);
    synth.Tone(out, 0.0f, length, 90.0f, 70.0f, Wave::Sine, 0.3f, {length * 0.5f, 0.1f});
    Synth::Normalize(out, kEffectPeak);
    return out;
}

std::vector<float> Throw(Synth& synth) {
    constexpr float length = 0.35f;
    auto out = synth.Silence(length);
    // The pin's ping, then the arm's swing.
    synth.Tone(out, 0.0f, 0.12f, 2600.0f, 2500.0f, Wave::Sine, 0.4f, {0.0005f, 0.04f});
    synth.Noise(out, 0.1f, 0.25f, 1.0f, {0.08f, 0.06f}, 500.0f, 2200.0f);
    Synth::Normalize(out, kEffectPeak * 0.8f);
    return out;
}

// The tick the player hears when a shot lands: short and bright, above the noise of the fight.
std::vector<float> HitMarker(Synth& synth) {
    constexpr float length = 0.08f;
    auto out = synth.Silence(length);
    synth.Tone(out, 0.0f, length, 2400.0f, 2100.0f, Wave::Triangle, 0.8f, {0.0005f, 0.02f});
    synth.HighNoise(out, 0.0f, 0.015f, 0.4f, {0.0002f, 0.004f}, 5000.0f);
    Synth::Normalize(out, kUiPeak);
    return out;
}

// A head shot rings: a higher tick and a bell-like tail.
std::vector<float> HeadShot(Synth& synth) {
    constexpr float length = 0.45f;
    auto out = synth.Silence(length);
    synth.Tone(out, 0.0f, 0.08f, 3000.0f, 2700.0f, Wave::Triangle, 0.7f, {0.0005f, 0.02f});
    synth.Tone(out, 0.0f, length, 1760.0f, 1760.0f, Wave::Sine, 0.6f, {0.001f, 0.15f});
    synth.Tone(out, 0.0f, length, 2637.0f, 2637.0f, Wave::Sine, 0.3f, {0.001f, 0.1f});
    Synth::Normalize(out, kUiPeak * 1.2f);
    return out;
}

// The player is hit: a dull thud and a short grunt.
std::vector<float> Hurt(Synth& synth) {
    constexpr float length = 0.32f;
    auto out = synth.Silence(length);
    synth.Noise(out, 0.0f, 0.12f, 1.0f, {0.001f, 0.04f}, 500.0f, 150.0f);
    synth.Tone(out, 0.0f, 0.1f, 80.0f, 50.0f, Wave::Sine, 0.9f, {0.001f, 0.04f});
    synth.Tone(out, 0.03f, 0.25f, 190.0f, 130.0f, Wave::Saw, 0.35f, {0.01f, 0.08f});
    synth.Tone(out, 0.03f, 0.25f, 380.0f, 260.0f, Wave::Triangle, 0.2f, {0.01f, 0.06f});
    Synth::Normalize(out, kEffectPeak);
    return out;
}

std::vector<float> Footstep(Synth& synth) {
    constexpr float length = 0.14f;
    auto out = synth.Silence(length);
    synth.Noise(out, 0.0f, length, 1.0f, {0.004f, 0.03f}, 700.0f, 200.0f);
    synth.Tone(out, 0.0f, 0.08f, 90.0f, 60.0f, Wave::Sine, 0.6f, {0.003f, 0.03f});
    Synth::Normalize(out, kEffectPeak * 0.7f);
    return out;
}

std::vector<float> Hit(Synth& synth) {
    constexpr float length = 0.12f;
    auto out = synth.Silence(length);
    synth.Tone(out, 0.0f, length, 320.0f, 120.0f, Wave::Triangle, 0.8f, {0.001f, 0.04f});
    synth.Noise(out, 0.0f, 0.06f, 0.7f, {0.0005f, 0.015f}, 3000.0f, 800.0f);
    Synth::Normalize(out, kEffectPeak);
    return out;
}

std::vector<float> EnemyDeath(Synth& synth) {
    constexpr float length = 0.8f;
    auto out = synth.Silence(length);
    synth.Tone(out, 0.0f, length, 220.0f, 70.0f, Wave::Saw, 0.5f, {0.01f, 0.35f});
    synth.Tone(out, 0.0f, length, 226.0f, 72.0f, Wave::Square, 0.25f, {0.01f, 0.3f});
    synth.Noise(out, 0.0f, 0.3f, 0.4f, {0.005f, 0.1f}, 1200.0f, 300.0f);
    Synth::Normalize(out, kEffectPeak);
    return out;
}

std::vector<float> Explosion(Synth& synth) {
    constexpr float length = 1.8f;
    auto out = synth.Silence(length);
    synth.Noise(out, 0.0f, length, 1.0f, {0.005f, 0.45f}, 2500.0f, 120.0f);
    synth.Tone(out, 0.0f, 1.2f, 70.0f, 30.0f, Wave::Sine, 0.9f, {0.005f, 0.4f});
    synth.HighNoise(out, 0.0f, 0.05f, 0.5f, {0.0005f, 0.02f}, 1500.0f);
    Synth::Normalize(out, kShotPeak);
    return out;
}

std::vector<float> ButtonClick(Synth& synth) {
    constexpr float length = 0.06f;
    auto out = synth.Silence(length);
    synth.Tone(out, 0.0f, length, 1400.0f, 900.0f, Wave::Sine, 1.0f, {0.0005f, 0.015f});
    synth.HighNoise(out, 0.0f, 0.01f, 0.3f, {0.0002f, 0.003f}, 4000.0f);
    Synth::Normalize(out, kUiPeak);
    return out;
}

std::vector<float> MissionComplete(Synth& synth) {
    constexpr float length = 1.8f;
    constexpr float step = 0.13f;
    auto out = synth.Silence(length);
    const int rising[] = {72, 76, 79, 84};
    for (int n = 0; n < 4; ++n) {
        const float hz = Synth::MidiToHz(rising[n]);
        const float at = step * static_cast<float>(n);
        synth.Tone(out, at, 0.3f, hz, hz, Wave::Square, 0.18f, {0.003f, 0.12f});
        synth.Tone(out, at, 0.3f, hz, hz, Wave::Sine, 0.4f, {0.003f, 0.15f});
    }
    const float chordAt = step * 4.0f;
    for (const int note : {72, 76, 79, 84}) {
        const float hz = Synth::MidiToHz(note);
        synth.Tone(out, chordAt, length - chordAt, hz, hz, Wave::Triangle, 0.3f, {0.01f, 0.5f});
    }
    Synth::Normalize(out, kUiPeak);
    return out;
}

// The opening flight's engine: the rotor's blades thudding past four and a half times a second over the
// turbine's whine, made to loop without a seam (whole blade passes and whole whine cycles in the loop,
// tails folded back onto the start).
std::vector<float> Helicopter(Synth& synth) {
    constexpr float length = 2.0f;
    constexpr int blades = 9;
    constexpr float overhang = 0.5f;
    auto out = synth.Silence(length + overhang);
    for (int i = 0; i < blades; ++i) {
        const float at = length * static_cast<float>(i) / blades;
        synth.Noise(out, at, 0.2f, 1.0f, {0.01f, 0.06f}, 450.0f, 120.0f);
        synth.Tone(out, at, 0.15f, 70.0f, 55.0f, Wave::Sine, 0.7f, {0.005f, 0.05f});
    }
    synth.Tone(out, 0.0f, length, 600.0f, 600.0f, Wave::Triangle, 0.06f, {0.001f, 1000.0f});
    synth.Noise(out, 0.0f, length, 0.12f, {0.001f, 1000.0f}, 2500.0f, 2500.0f);
    const size_t loop = static_cast<size_t>(length * static_cast<float>(synth.SampleRate()));
    for (size_t i = loop; i < out.size(); ++i) out[i - loop] += out[i];
    out.resize(loop);
    Synth::Normalize(out, kEffectPeak);
    return out;
}

// Am - F - C - G with a bass, a soft pad, an eighth-note arpeggio and a quiet kick; tails past the end are
// folded back onto the start so the loop has no seam.
std::vector<float> MenuMusic(Synth& synth) {
    const float beat = 60.0f / SoundBank::kMusicBeatsPerMinute;
    const float bar = beat * 4.0f;
    const float length = SoundBank::MusicSeconds();
    constexpr float overhang = 2.0f;
    auto out = synth.Silence(length + overhang);
    const int chords[SoundBank::kMusicBars][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    const int bass[SoundBank::kMusicBars] = {45, 41, 48, 43};
    for (int b = 0; b < SoundBank::kMusicBars; ++b) {
        const float at = bar * static_cast<float>(b);
        const float bassHz = Synth::MidiToHz(bass[b]);
        synth.Tone(out, at, bar, bassHz, bassHz, Wave::Triangle, 0.5f, {0.02f, 1.6f});
        for (const int note : chords[b]) {
            const float hz = Synth::MidiToHz(note);
            synth.Tone(out, at, bar, hz, hz, Wave::Saw, 0.05f, {0.3f, 2.0f});
            synth.Tone(out, at, bar, hz * 1.003f, hz * 1.003f, Wave::Sine, 0.12f, {0.3f, 2.0f});
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int note = chords[b][eighth % 3] + (eighth >= 4 ? 12 : 0);
            synth.Pluck(out, at + beat * 0.5f * static_cast<float>(eighth), beat * 1.5f, Synth::MidiToHz(note + 12),
                        0.22f, 0.994f);
        }
        for (const int kick : {0, 2}) {
            synth.Tone(out, at + beat * static_cast<float>(kick), 0.25f, 110.0f, 45.0f, Wave::Sine, 0.5f,
                       {0.002f, 0.08f});
        }
    }
    const size_t loop = static_cast<size_t>(length * static_cast<float>(synth.SampleRate()));
    for (size_t i = loop; i < out.size(); ++i) {
        out[i - loop] += out[i];
    }
    out.resize(loop);
    Synth::Normalize(out, kMusicPeak);
    return out;
}

std::vector<float> Recipe(SoundId id, Synth& synth) {
    switch (id) {
        case SoundId::PistolShot: return Gunshot(synth, 0.25f, 0.7f, 1.0f, 160.0f, 3500.0f, 0.05f);
        case SoundId::SmgShot: return Gunshot(synth, 0.16f, 0.8f, 0.6f, 240.0f, 4500.0f, 0.03f);
        case SoundId::AssaultShot: return Gunshot(synth, 0.3f, 1.0f, 1.0f, 140.0f, 3800.0f, 0.06f);
        case SoundId::RifleShot: return Gunshot(synth, 0.22f, 1.0f, 0.8f, 200.0f, 5000.0f, 0.04f);
        case SoundId::ShotgunShot: return Gunshot(synth, 0.55f, 0.8f, 1.2f, 110.0f, 2500.0f, 0.12f);
        case SoundId::SniperShot: return Gunshot(synth, 0.95f, 1.2f, 1.0f, 90.0f, 4500.0f, 0.22f);
        case SoundId::MeleeSwing: return MeleeSwing(synth);
        case SoundId::HeavySwing: return HeavySwing(synth);
        case SoundId::Throw: return Throw(synth);
        case SoundId::BowShot: return BowShot(synth);
        case SoundId::Reload: return Clicks(synth, 0.8f, {0.0f, 0.32f, 0.6f}, 1800.0f, 0.6f);
        case SoundId::PistolReload: return Clicks(synth, 0.6f, {0.0f, 0.25f, 0.45f}, 2200.0f, 0.4f);
        case SoundId::ShotgunReload: return ShotgunReload(synth);
        case SoundId::SniperReload: return SniperReload(synth);
        case SoundId::BowDraw: return BowDraw(synth);
        case SoundId::EmptyClick: return EmptyClick(synth, 2600.0f, 0.2f);
        case SoundId::EmptyHeavy: return EmptyClick(synth, 1500.0f, 0.6f);
        case SoundId::Footstep: return Footstep(synth);
        case SoundId::Hit: return Hit(synth);
        case SoundId::HitMarker: return HitMarker(synth);
        case SoundId::HeadShot: return HeadShot(synth);
        case SoundId::Hurt: return Hurt(synth);
        case SoundId::EnemyDeath: return EnemyDeath(synth);
        case SoundId::Explosion: return Explosion(synth);
        case SoundId::ButtonClick: return ButtonClick(synth);
        case SoundId::MissionComplete: return MissionComplete(synth);
        case SoundId::MenuMusic: return MenuMusic(synth);
        case SoundId::Helicopter: return Helicopter(synth);
        case SoundId::Count: break;
    }
    return {};
}

SoundBuffer ToDeviceFormat(const std::vector<float>& mono, int sampleRate, int channels) {
    SoundBuffer buffer;
    buffer.sampleRate = sampleRate;
    buffer.channels = channels;
    buffer.samples.reserve(mono.size() * static_cast<size_t>(channels));
    for (const float sample : mono) {
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        buffer.samples.insert(buffer.samples.end(), static_cast<size_t>(channels), value);
    }
    return buffer;
}

}  // namespace

SoundBank::SoundBank(int sampleRate, int channels) : rate(sampleRate), channels(std::max(channels, 1)) {}

const SoundBuffer& SoundBank::Buffer(SoundId id) const {
    const auto index = static_cast<size_t>(id);
    Make(index);
    return buffers[index];
}

bool SoundBank::MakeNext() const {
    constexpr size_t kTurns = std::size(kMadeFirst) + kSounds;
    for (size_t turn = nextToMake.fetch_add(1); turn < kTurns; turn = nextToMake.fetch_add(1)) {
        const size_t index = turn < std::size(kMadeFirst) ? static_cast<size_t>(kMadeFirst[turn]) : turn - std::size(kMadeFirst);
        if (!ready[index].load(std::memory_order_acquire)) {
            Make(index);
            return true;
        }
    }
    return false;
}

void SoundBank::Make(size_t index) const {
    std::call_once(made[index], [this, index] {
        Synth synth(rate, kNoiseSeed + kSeedStep * static_cast<uint32_t>(index));
        buffers[index] = ToDeviceFormat(Recipe(static_cast<SoundId>(index), synth), rate, channels);
        ready[index].store(true, std::memory_order_release);
    });
}

}  // namespace engine::sdl
