// Sound output through SDL2_mixer; without an audio device every call still works and plays nothing.
#pragma once

#include <glm/glm.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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

    // How the sounds nobody has asked for yet get made, from the second frame on: on a worker thread of their
    // own, or one sound a frame on the main thread (a build without threads). Either way a sound asked for
    // first is made there and then.
    enum class Preparation { Worker, FrameSlices };
    static constexpr Preparation kDefaultPreparation =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        Preparation::FrameSlices;
#else
        Preparation::Worker;
#endif

    // Opens the default output device at once; see Available and TakeNotice.
    explicit SdlAudio(Preparation preparation = kDefaultPreparation);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Available() const { return available; }
    // Why there is no sound, once, for the caller's log; empty afterwards and when sound works.
    std::optional<std::string> TakeNotice();
    const SoundBank& Bank() const { return *bank; }
    // Once a frame: makes the next sound when preparing in slices, and starts a loop that waited for its sound.
    void Update();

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

    // A loop asked for on a channel before its sound was made (the menu music on the first frame): it starts
    // once the sound is ready instead of holding up the frame.
    struct WaitingLoop {
        SoundId id = SoundId::Count;
        float volume = 1.0f;
        float pan = 0.0f;
    };

    void Open();
    // The worker makes what nobody has made yet, and ends when nothing is left.
    void StartWorker();
    bool LoopWaits() const;
    // The music is the one long sound: stopped, its samples go, and it is made again when next played.
    void LetMusicGo();
    void ApplyPan(int channel, float pan) const;
    Mix_Chunk* ChunkFor(SoundId id);
    void StartLoop(int channel, Mix_Chunk* chunk, float volume, float pan);

    bool available = false;
    bool noticeTaken = false;
    std::string notice;
    float masterVolume = 1.0f;
    std::unique_ptr<SoundBank> bank;
    std::vector<std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
    std::vector<WaitingLoop> waiting;
    Preparation preparation;
    int updates = 0;
    // What the music channel last looped.
    SoundId musicSound = SoundId::Count;
    // The standard library of the browser toolchain has no std::jthread: a flag asks the worker to stop.
    std::atomic<bool> stopWorker{false};
    std::atomic<bool> workerDone{false};
    // Declared last, so it stops before the bank it fills goes away.
    std::thread worker;
};

}  // namespace engine::sdl
