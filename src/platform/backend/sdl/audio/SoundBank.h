// Every sound the game plays, synthesized in the output device's format (no sound files). A sound is made
// when it is first asked for or when MakeNext reaches it, whichever comes first, from any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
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
    Helicopter,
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

    // Makes nothing yet: the first screen does not wait for sounds it does not play.
    SoundBank(int sampleRate, int channels);

    // The sound, made now if nothing has made it yet (waiting if another thread is making it).
    const SoundBuffer& Buffer(SoundId id) const;
    bool Ready(SoundId id) const { return ready[static_cast<size_t>(id)].load(std::memory_order_acquire); }
    // Puts the sound first in MakeNext's turn (a loop waiting to start).
    void Ask(SoundId id) const { asked[static_cast<size_t>(id)].store(true, std::memory_order_release); }
    // Makes the next sound nobody has made yet: what was asked for first, then every effect in turn; false
    // once they are all made. The music is made only when asked for: a level never plays it. A worker calls
    // it until done, a build without threads once a frame.
    bool MakeNext() const;
    // Lets a made sound's samples go (the music once it stops); it is made again when next asked for. Only
    // while nothing plays it; a sound another thread is making at that moment is kept.
    void Forget(SoundId id) const;
    static float MusicSeconds() { return 60.0f / kMusicBeatsPerMinute * 4.0f * kMusicBars; }

private:
    static constexpr size_t kSounds = static_cast<size_t>(SoundId::Count);

    void Make(size_t index) const;

    int rate;
    int channels;
    // Made on demand behind const access: a sound's buffer is written under its lock, once until forgotten.
    mutable std::array<SoundBuffer, kSounds> buffers;
    mutable std::array<std::mutex, kSounds> making;
    mutable std::array<std::atomic<bool>, kSounds> ready{};
    mutable std::array<std::atomic<bool>, kSounds> asked{};
    mutable std::atomic<size_t> nextToMake{0};
};

}  // namespace engine::sdl
