// The recipes of the game's sounds: each is a few layers of tones and filtered noise.
#include "platform/backend/sdl/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>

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
// MakeNext makes what the menu plays first, then every sound in turn but the music, which is made only for
// a loop that asks for it (the longest sound by far, and no level plays it).
constexpr SoundId kMadeFirst[] = {SoundId::ButtonClick};
constexpr SoundId kOnlyWhenAsked = SoundId::MenuMusic;

// One layer of a sound, in the argument order of the Synth call that mixes it in.
struct Layer {
    enum class Kind { Tone, Noise, Hiss, Pluck } kind;
    float start;
    float duration;
    float gain;
    Envelope envelope;
    // A tone's glide, or a noise's cutoff glide; a hiss's cutoff and a pluck's pitch are `from`.
    float from;
    float to;
    Wave wave = Wave::Sine;
    float damping = 0;
};

constexpr Layer ToneLayer(float start, float duration, float fromHz, float toHz, Wave wave, float gain, Envelope envelope) {
    return {Layer::Kind::Tone, start, duration, gain, envelope, fromHz, toHz, wave};
}
constexpr Layer NoiseLayer(float start, float duration, float gain, Envelope envelope, float cutoffFromHz, float cutoffToHz) {
    return {Layer::Kind::Noise, start, duration, gain, envelope, cutoffFromHz, cutoffToHz};
}
constexpr Layer HissLayer(float start, float duration, float gain, Envelope envelope, float cutoffHz) {
    return {Layer::Kind::Hiss, start, duration, gain, envelope, cutoffHz, cutoffHz};
}
constexpr Layer PluckLayer(float start, float duration, float hz, float gain, float damping) {
    return {Layer::Kind::Pluck, start, duration, gain, {}, hz, hz, Wave::Sine, damping};
}

void Mix(Synth& synth, std::vector<float>& out, std::span<const Layer> layers) {
    for (const Layer& layer : layers) {
        switch (layer.kind) {
            case Layer::Kind::Tone:
                synth.Tone(out, layer.start, layer.duration, layer.from, layer.to, layer.wave, layer.gain, layer.envelope);
                break;
            case Layer::Kind::Noise:
                synth.Noise(out, layer.start, layer.duration, layer.gain, layer.envelope, layer.from, layer.to);
                break;
            case Layer::Kind::Hiss: synth.HighNoise(out, layer.start, layer.duration, layer.gain, layer.envelope, layer.from); break;
            case Layer::Kind::Pluck: synth.Pluck(out, layer.start, layer.duration, layer.from, layer.gain, layer.damping); break;
        }
    }
}

// A sound of `length` seconds, its layers mixed in order (each noise layer draws on from where the last
// stopped), brought to its peak loudness.
std::vector<float> Layered(Synth& synth, float length, float peak, std::span<const Layer> layers) {
    auto out = synth.Silence(length);
    Mix(synth, out, layers);
    Synth::Normalize(out, peak);
    return out;
}

// Tails that ran past a loop's end are laid back onto its start, so the loop has no seam.
void FoldIntoLoop(std::vector<float>& out, float loopSeconds, int sampleRate) {
    const auto loop = static_cast<size_t>(loopSeconds * static_cast<float>(sampleRate));
    for (size_t i = loop; i < out.size(); ++i) out[i - loop] += out[i];
    out.resize(loop);
}

std::vector<float> Gunshot(Synth& synth, float length, float crack, float body, float bodyHz, float cutoff, float tail) {
    const Layer layers[] = {
        HissLayer(0.0f, 0.03f, crack, {0.0005f, 0.012f}, 2500.0f),
        NoiseLayer(0.0f, length, body, {0.001f, tail}, cutoff, cutoff * 0.2f),
        ToneLayer(0.0f, length * 0.6f, bodyHz, bodyHz * 0.4f, Wave::Sine, body * 0.8f, {0.001f, tail * 0.8f}),
    };
    return Layered(synth, length, kShotPeak, layers);
}

// Metallic clicks, one for each step of a magazine change, at the given times.
std::vector<float> Clicks(Synth& synth, float length, std::initializer_list<float> at, float hz, float thud) {
    std::vector<Layer> layers;
    for (const float start : at) {
        layers.push_back(HissLayer(start, 0.04f, 1.0f, {0.0005f, 0.007f}, 2500.0f));
        layers.push_back(ToneLayer(start, 0.04f, hz, hz * 0.7f, Wave::Square, 0.2f, {0.0005f, 0.008f}));
        layers.push_back(NoiseLayer(start, 0.07f, thud, {0.001f, 0.02f}, 900.0f, 300.0f));
    }
    return Layered(synth, length, kEffectPeak, layers);
}

// A dry trigger: a light click (pistols, sub-machine guns) or a heavier one (rifles, shotguns).
std::vector<float> EmptyClick(Synth& synth, float hz, float body) {
    const Layer layers[] = {
        HissLayer(0.0f, 0.02f, 1.0f, {0.0002f, 0.004f}, 3500.0f),
        ToneLayer(0.0f, 0.04f, hz, hz * 0.8f, Wave::Square, 0.3f, {0.0003f, 0.006f}),
        NoiseLayer(0.0f, 0.05f, body, {0.0005f, 0.012f}, 1200.0f, 400.0f),
    };
    return Layered(synth, 0.09f, kEffectPeak * 0.6f, layers);
}

// A rising then falling filter sweep reads as air moving past the blade.
constexpr float kSwingLength = 0.28f;
constexpr Layer kMeleeSwing[] = {
    NoiseLayer(0.0f, kSwingLength * 0.5f, 1.0f, {kSwingLength * 0.45f, 1.0f}, 400.0f, 3000.0f),
    NoiseLayer(kSwingLength * 0.5f, kSwingLength * 0.5f, 1.0f, {0.001f, 0.05f}, 3000.0f, 500.0f),
};
constexpr float kHeavySwingLength = 0.4f;
constexpr Layer kHeavySwing[] = {
    NoiseLayer(0.0f, kHeavySwingLength * 0.6f, 1.0f, {kHeavySwingLength * 0.5f, 1.0f}, 250.0f, 1800.0f),
    NoiseLayer(kHeavySwingLength * 0.6f, kHeavySwingLength * 0.4f, 1.0f, {0.001f, 0.08f}, 1800.0f, 300.0f),
    ToneLayer(0.0f, kHeavySwingLength, 90.0f, 70.0f, Wave::Sine, 0.3f, {kHeavySwingLength * 0.5f, 0.1f}),
};
constexpr Layer kBowShot[] = {
    PluckLayer(0.0f, 0.45f, 98.0f, 1.0f, 0.996f),
    NoiseLayer(0.02f, 0.25f, 0.4f, {0.03f, 0.08f}, 1500.0f, 600.0f),
};
// Two shells pushed in, then the pump racked back and forth.
constexpr Layer kShotgunReload[] = {
    NoiseLayer(0.0f, 0.06f, 0.8f, {0.001f, 0.02f}, 1400.0f, 500.0f),
    ToneLayer(0.0f, 0.05f, 700.0f, 500.0f, Wave::Triangle, 0.3f, {0.001f, 0.015f}),
    NoiseLayer(0.28f, 0.06f, 0.8f, {0.001f, 0.02f}, 1400.0f, 500.0f),
    ToneLayer(0.28f, 0.05f, 700.0f, 500.0f, Wave::Triangle, 0.3f, {0.001f, 0.015f}),
    NoiseLayer(0.62f, 0.12f, 1.0f, {0.01f, 0.05f}, 2500.0f, 900.0f),
    HissLayer(0.78f, 0.05f, 1.0f, {0.0005f, 0.01f}, 2200.0f),
    NoiseLayer(0.8f, 0.12f, 0.9f, {0.005f, 0.05f}, 900.0f, 2500.0f),
};
// The bolt lifted, drawn back, pushed home and locked.
constexpr Layer kSniperReload[] = {
    HissLayer(0.0f, 0.05f, 0.8f, {0.0005f, 0.01f}, 2000.0f),
    NoiseLayer(0.12f, 0.18f, 0.7f, {0.02f, 0.08f}, 3000.0f, 1200.0f),
    NoiseLayer(0.5f, 0.16f, 0.7f, {0.02f, 0.06f}, 1200.0f, 3000.0f),
    HissLayer(0.68f, 0.05f, 1.0f, {0.0005f, 0.01f}, 1800.0f),
    ToneLayer(0.68f, 0.05f, 1500.0f, 900.0f, Wave::Square, 0.2f, {0.0005f, 0.01f}),
};
// An arrow laid on the rest, then the string creaking as it is drawn.
constexpr Layer kBowDraw[] = {
    NoiseLayer(0.0f, 0.1f, 0.5f, {0.005f, 0.04f}, 1800.0f, 800.0f),
    ToneLayer(0.2f, 0.45f, 140.0f, 210.0f, Wave::Saw, 0.15f, {0.2f, 0.2f}),
    NoiseLayer(0.2f, 0.45f, 0.3f, {0.2f, 0.15f}, 600.0f, 1500.0f),
};
// The pin's ping, then the arm's swing.
constexpr Layer kThrow[] = {
    ToneLayer(0.0f, 0.12f, 2600.0f, 2500.0f, Wave::Sine, 0.4f, {0.0005f, 0.04f}),
    NoiseLayer(0.1f, 0.25f, 1.0f, {0.08f, 0.06f}, 500.0f, 2200.0f),
};
// The tick the player hears when a shot lands: short and bright, above the noise of the fight.
constexpr Layer kHitMarker[] = {
    ToneLayer(0.0f, 0.08f, 2400.0f, 2100.0f, Wave::Triangle, 0.8f, {0.0005f, 0.02f}),
    HissLayer(0.0f, 0.015f, 0.4f, {0.0002f, 0.004f}, 5000.0f),
};
// A head shot rings: a higher tick and a bell-like tail.
constexpr Layer kHeadShot[] = {
    ToneLayer(0.0f, 0.08f, 3000.0f, 2700.0f, Wave::Triangle, 0.7f, {0.0005f, 0.02f}),
    ToneLayer(0.0f, 0.45f, 1760.0f, 1760.0f, Wave::Sine, 0.6f, {0.001f, 0.15f}),
    ToneLayer(0.0f, 0.45f, 2637.0f, 2637.0f, Wave::Sine, 0.3f, {0.001f, 0.1f}),
};
// The player is hit: a dull thud and a short grunt.
constexpr Layer kHurt[] = {
    NoiseLayer(0.0f, 0.12f, 1.0f, {0.001f, 0.04f}, 500.0f, 150.0f),
    ToneLayer(0.0f, 0.1f, 80.0f, 50.0f, Wave::Sine, 0.9f, {0.001f, 0.04f}),
    ToneLayer(0.03f, 0.25f, 190.0f, 130.0f, Wave::Saw, 0.35f, {0.01f, 0.08f}),
    ToneLayer(0.03f, 0.25f, 380.0f, 260.0f, Wave::Triangle, 0.2f, {0.01f, 0.06f}),
};
constexpr Layer kFootstep[] = {
    NoiseLayer(0.0f, 0.14f, 1.0f, {0.004f, 0.03f}, 700.0f, 200.0f),
    ToneLayer(0.0f, 0.08f, 90.0f, 60.0f, Wave::Sine, 0.6f, {0.003f, 0.03f}),
};
constexpr Layer kHit[] = {
    ToneLayer(0.0f, 0.12f, 320.0f, 120.0f, Wave::Triangle, 0.8f, {0.001f, 0.04f}),
    NoiseLayer(0.0f, 0.06f, 0.7f, {0.0005f, 0.015f}, 3000.0f, 800.0f),
};
constexpr Layer kEnemyDeath[] = {
    ToneLayer(0.0f, 0.8f, 220.0f, 70.0f, Wave::Saw, 0.5f, {0.01f, 0.35f}),
    ToneLayer(0.0f, 0.8f, 226.0f, 72.0f, Wave::Square, 0.25f, {0.01f, 0.3f}),
    NoiseLayer(0.0f, 0.3f, 0.4f, {0.005f, 0.1f}, 1200.0f, 300.0f),
};
constexpr Layer kExplosion[] = {
    NoiseLayer(0.0f, 1.8f, 1.0f, {0.005f, 0.45f}, 2500.0f, 120.0f),
    ToneLayer(0.0f, 1.2f, 70.0f, 30.0f, Wave::Sine, 0.9f, {0.005f, 0.4f}),
    HissLayer(0.0f, 0.05f, 0.5f, {0.0005f, 0.02f}, 1500.0f),
};
constexpr Layer kButtonClick[] = {
    ToneLayer(0.0f, 0.06f, 1400.0f, 900.0f, Wave::Sine, 1.0f, {0.0005f, 0.015f}),
    HissLayer(0.0f, 0.01f, 0.3f, {0.0002f, 0.003f}, 4000.0f),
};

std::vector<float> MissionComplete(Synth& synth) {
    constexpr float length = 1.8f;
    constexpr float step = 0.13f;
    constexpr int kNotes[] = {72, 76, 79, 84};
    std::vector<Layer> layers;
    // The notes rising one after the other, then together as a chord.
    for (size_t n = 0; n < std::size(kNotes); ++n) {
        const float hz = Synth::MidiToHz(kNotes[n]);
        const float at = step * static_cast<float>(n);
        layers.push_back(ToneLayer(at, 0.3f, hz, hz, Wave::Square, 0.18f, {0.003f, 0.12f}));
        layers.push_back(ToneLayer(at, 0.3f, hz, hz, Wave::Sine, 0.4f, {0.003f, 0.15f}));
    }
    const float chordAt = step * static_cast<float>(std::size(kNotes));
    for (const int note : kNotes) {
        const float hz = Synth::MidiToHz(note);
        layers.push_back(ToneLayer(chordAt, length - chordAt, hz, hz, Wave::Triangle, 0.3f, {0.01f, 0.5f}));
    }
    return Layered(synth, length, kUiPeak, layers);
}

// The opening flight's engine: the rotor's blades thudding past four and a half times a second over the
// turbine's whine, made to loop without a seam (whole blade passes and whole whine cycles in the loop).
std::vector<float> Helicopter(Synth& synth) {
    constexpr float length = 2.0f;
    constexpr int blades = 9;
    constexpr float overhang = 0.5f;
    auto out = synth.Silence(length + overhang);
    for (int i = 0; i < blades; ++i) {
        const float at = length * static_cast<float>(i) / blades;
        const Layer blade[] = {NoiseLayer(at, 0.2f, 1.0f, {0.01f, 0.06f}, 450.0f, 120.0f),
                               ToneLayer(at, 0.15f, 70.0f, 55.0f, Wave::Sine, 0.7f, {0.005f, 0.05f})};
        Mix(synth, out, blade);
    }
    const Layer whine[] = {ToneLayer(0.0f, length, 600.0f, 600.0f, Wave::Triangle, 0.06f, {0.001f, 1000.0f}),
                           NoiseLayer(0.0f, length, 0.12f, {0.001f, 1000.0f}, 2500.0f, 2500.0f)};
    Mix(synth, out, whine);
    FoldIntoLoop(out, length, synth.SampleRate());
    Synth::Normalize(out, kEffectPeak);
    return out;
}

// Am - F - C - G with a bass, a soft pad, an eighth-note arpeggio and a quiet kick, made to loop without a seam.
std::vector<float> MenuMusic(Synth& synth) {
    const float beat = 60.0f / SoundBank::kMusicBeatsPerMinute;
    const float bar = beat * 4.0f;
    const float length = SoundBank::MusicSeconds();
    constexpr float overhang = 2.0f;
    auto out = synth.Silence(length + overhang);
    const int chords[SoundBank::kMusicBars][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    const int bass[SoundBank::kMusicBars] = {45, 41, 48, 43};
    std::vector<Layer> layers;
    for (int b = 0; b < SoundBank::kMusicBars; ++b) {
        const float at = bar * static_cast<float>(b);
        const float bassHz = Synth::MidiToHz(bass[b]);
        layers.push_back(ToneLayer(at, bar, bassHz, bassHz, Wave::Triangle, 0.5f, {0.02f, 1.6f}));
        for (const int note : chords[b]) {
            const float hz = Synth::MidiToHz(note);
            layers.push_back(ToneLayer(at, bar, hz, hz, Wave::Saw, 0.05f, {0.3f, 2.0f}));
            layers.push_back(ToneLayer(at, bar, hz * 1.003f, hz * 1.003f, Wave::Sine, 0.12f, {0.3f, 2.0f}));
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int note = chords[b][eighth % 3] + (eighth >= 4 ? 12 : 0);
            layers.push_back(PluckLayer(at + beat * 0.5f * static_cast<float>(eighth), beat * 1.5f, Synth::MidiToHz(note + 12),
                                        0.22f, 0.994f));
        }
        for (const int kick : {0, 2}) {
            layers.push_back(ToneLayer(at + beat * static_cast<float>(kick), 0.25f, 110.0f, 45.0f, Wave::Sine, 0.5f,
                                       {0.002f, 0.08f}));
        }
    }
    Mix(synth, out, layers);
    FoldIntoLoop(out, length, synth.SampleRate());
    Synth::Normalize(out, kMusicPeak);
    return out;
}

// The sounds that are only a fixed list of layers: their length, loudness and layers.
struct Fixed {
    float length;
    float peak;
    std::span<const Layer> layers;
};

std::optional<Fixed> FixedRecipe(SoundId id) {
    switch (id) {
        case SoundId::MeleeSwing: return Fixed{kSwingLength, kEffectPeak, kMeleeSwing};
        case SoundId::HeavySwing: return Fixed{kHeavySwingLength, kEffectPeak, kHeavySwing};
        case SoundId::Throw: return Fixed{0.35f, kEffectPeak * 0.8f, kThrow};
        case SoundId::BowShot: return Fixed{0.45f, kEffectPeak, kBowShot};
        case SoundId::ShotgunReload: return Fixed{1.0f, kEffectPeak, kShotgunReload};
        case SoundId::SniperReload: return Fixed{1.0f, kEffectPeak, kSniperReload};
        case SoundId::BowDraw: return Fixed{0.7f, kEffectPeak * 0.8f, kBowDraw};
        case SoundId::Footstep: return Fixed{0.14f, kEffectPeak * 0.7f, kFootstep};
        case SoundId::Hit: return Fixed{0.12f, kEffectPeak, kHit};
        case SoundId::HitMarker: return Fixed{0.08f, kUiPeak, kHitMarker};
        case SoundId::HeadShot: return Fixed{0.45f, kUiPeak * 1.2f, kHeadShot};
        case SoundId::Hurt: return Fixed{0.32f, kEffectPeak, kHurt};
        case SoundId::EnemyDeath: return Fixed{0.8f, kEffectPeak, kEnemyDeath};
        case SoundId::Explosion: return Fixed{1.8f, kShotPeak, kExplosion};
        case SoundId::ButtonClick: return Fixed{0.06f, kUiPeak, kButtonClick};
        default: return std::nullopt;
    }
}

std::vector<float> Recipe(SoundId id, Synth& synth) {
    if (const std::optional<Fixed> fixed = FixedRecipe(id)) return Layered(synth, fixed->length, fixed->peak, fixed->layers);
    switch (id) {
        case SoundId::PistolShot: return Gunshot(synth, 0.25f, 0.7f, 1.0f, 160.0f, 3500.0f, 0.05f);
        case SoundId::SmgShot: return Gunshot(synth, 0.16f, 0.8f, 0.6f, 240.0f, 4500.0f, 0.03f);
        case SoundId::AssaultShot: return Gunshot(synth, 0.3f, 1.0f, 1.0f, 140.0f, 3800.0f, 0.06f);
        case SoundId::RifleShot: return Gunshot(synth, 0.22f, 1.0f, 0.8f, 200.0f, 5000.0f, 0.04f);
        case SoundId::ShotgunShot: return Gunshot(synth, 0.55f, 0.8f, 1.2f, 110.0f, 2500.0f, 0.12f);
        case SoundId::SniperShot: return Gunshot(synth, 0.95f, 1.2f, 1.0f, 90.0f, 4500.0f, 0.22f);
        case SoundId::Reload: return Clicks(synth, 0.8f, {0.0f, 0.32f, 0.6f}, 1800.0f, 0.6f);
        case SoundId::PistolReload: return Clicks(synth, 0.6f, {0.0f, 0.25f, 0.45f}, 2200.0f, 0.4f);
        case SoundId::EmptyClick: return EmptyClick(synth, 2600.0f, 0.2f);
        case SoundId::EmptyHeavy: return EmptyClick(synth, 1500.0f, 0.6f);
        case SoundId::MissionComplete: return MissionComplete(synth);
        case SoundId::MenuMusic: return MenuMusic(synth);
        case SoundId::Helicopter: return Helicopter(synth);
        default: return {};
    }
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
    for (size_t index = 0; index < kSounds; ++index) {
        if (asked[index].load(std::memory_order_acquire) && !Ready(static_cast<SoundId>(index))) {
            Make(index);
            return true;
        }
    }
    constexpr size_t kTurns = std::size(kMadeFirst) + kSounds;
    for (size_t turn = nextToMake.fetch_add(1); turn < kTurns; turn = nextToMake.fetch_add(1)) {
        const size_t index = turn < std::size(kMadeFirst) ? static_cast<size_t>(kMadeFirst[turn]) : turn - std::size(kMadeFirst);
        if (index != static_cast<size_t>(kOnlyWhenAsked) && !ready[index].load(std::memory_order_acquire)) {
            Make(index);
            return true;
        }
    }
    return false;
}

void SoundBank::Make(size_t index) const {
    if (ready[index].load(std::memory_order_acquire)) return;
    const std::lock_guard<std::mutex> lock(making[index]);
    if (ready[index].load(std::memory_order_acquire)) return;
    Synth synth(rate, kNoiseSeed + kSeedStep * static_cast<uint32_t>(index));
    buffers[index] = ToDeviceFormat(Recipe(static_cast<SoundId>(index), synth), rate, channels);
    ready[index].store(true, std::memory_order_release);
}

void SoundBank::Forget(SoundId id) const {
    const auto index = static_cast<size_t>(id);
    asked[index].store(false, std::memory_order_release);
    // A sound being made just now is kept: the caller does not wait for it.
    const std::unique_lock<std::mutex> lock(making[index], std::try_to_lock);
    if (!lock.owns_lock()) return;
    ready[index].store(false, std::memory_order_release);
    buffers[index] = SoundBuffer{};
}

}  // namespace engine::sdl
