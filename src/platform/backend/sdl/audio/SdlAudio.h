// Sound output through SDL2_mixer; without an audio device every call still works and plays nothing.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/audio/SoundBank.h"
#include "platform/backend/sdl/audio/SoundPlacement.h"

struct Mix_Chunk;

namespace engine::sdl {

class SdlAudio {
public:
    static constexpr int kChannelCount = 24;
    // Channel 0 is kept for the music so effects never steal it.
    static constexpr int kMusicChannel = 0;
    static constexpr float kDefaultNearDistance = 2.0f;
    static constexpr float kDefaultFarDistance = 60.0f;

    // Opens the default output device at once; see Available and TakeNotice.
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Available() const { return available; }
    // Why there is no sound, once, for the caller's log; empty afterwards and when sound works.
    std::optional<std::string> TakeNotice();
    const SoundBank& Bank() const { return *bank; }

    void MasterVolume(float volume);
    float MasterVolume() const { return masterVolume; }

    // One-shot on any free effect channel; returns the channel, or -1 when nothing plays.
    int Play(SoundId id, float volume = 1.0f, float pan = 0.0f);
    // Plays on the given channel, replacing what was there; loop repeats until Stop.
    int PlayOn(int channel, SoundId id, float volume, float pan, bool loop);
    int PlayAt(SoundId id, const ListenerPose& listener, const glm::vec3& source, float volume = 1.0f,
               float nearDistance = kDefaultNearDistance, float farDistance = kDefaultFarDistance);
    void PlayMusic(SoundId id, float volume = 1.0f);
    void StopMusic() { Stop(kMusicChannel); }
    // Changes the volume and pan of what a channel plays now (a moving looped source).
    void Adjust(int channel, float volume, float pan);
    void Stop(int channel);
    void StopAll();
    bool IsPlaying(int channel) const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };

    void Open();
    void ApplyPan(int channel, float pan) const;

    bool available = false;
    bool noticeTaken = false;
    std::string notice;
    float masterVolume = 1.0f;
    std::unique_ptr<SoundBank> bank;
    std::vector<std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
};

}  // namespace engine::sdl
