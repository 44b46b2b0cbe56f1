// Every sound the game plays, synthesized at start-up in the output device's format (no sound files).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::sdl {

enum class SoundId : int {
    PistolShot,
    SmgShot,
    AssaultShot,
    RifleShot,
    ShotgunShot,
    SniperShot,
    MeleeSwing,
    HeavySwing,
    Throw,
    BowShot,
    Reload,
    PistolReload,
    ShotgunReload,
    SniperReload,
    BowDraw,
    EmptyClick,
    EmptyHeavy,
    Footstep,
    Hit,
    HitMarker,
    HeadShot,
    Hurt,
    EnemyDeath,
    Explosion,
    ButtonClick,
    MissionComplete,
    MenuMusic,
    Count
};

// Interleaved signed 16-bit samples.
struct SoundBuffer {
    std::vector<int16_t> samples;
    int channels = 2;
    int sampleRate = 44100;

    float Seconds() const {
        return static_cast<float>(samples.size()) / static_cast<float>(channels * sampleRate);
    }
};

class SoundBank {
public:
    static constexpr int kDefaultRate = 44100;
    static constexpr int kDefaultChannels = 2;
    // The menu music: four bars of four beats, made to loop without a seam.
    static constexpr float kMusicBeatsPerMinute = 96.0f;
    static constexpr int kMusicBars = 4;

    SoundBank(int sampleRate, int channels);

    const SoundBuffer& Buffer(SoundId id) const { return buffers[static_cast<size_t>(id)]; }
    static float MusicSeconds() { return 60.0f / kMusicBeatsPerMinute * 4.0f * kMusicBars; }

private:
    std::array<SoundBuffer, static_cast<size_t>(SoundId::Count)> buffers;
};

}  // namespace engine::sdl
