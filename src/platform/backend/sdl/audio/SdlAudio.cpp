// Opens the mixer, turns the synthesized bank into mixer chunks as sounds are first played, and plays them.
#include "platform/backend/sdl/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// Small enough for prompt shots, large enough not to crackle on phones.
constexpr int kBufferFrames = 1024;

// Maps 0 to 1 onto the mixer's integer range, rounding to nearest: 0.5 gives 64 of 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// Frees the chunk alone. Chunks made by Mix_QuickLoad_RAW do not own their samples, which stay
// with the bank.
void SdlAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SdlAudio::SdlAudio(Preparation how) : waiting(kChannelCount), preparation(how) {
    Open();
    // Open leaves no bank when it fails; one is made here at the default format so that Bank() can
    // always be dereferenced.
    if (!bank) {
        bank = std::make_unique<SoundBank>(SoundBank::kDefaultRate, SoundBank::kDefaultChannels);
    }
}

void SdlAudio::StartWorker() {
    // A finished thread is still joinable, and assigning over a joinable std::thread ends the
    // program. Update comes here again only once workerDone is set, so this join hardly waits.
    if (worker.joinable()) worker.join();
    workerDone.store(false, std::memory_order_relaxed);
    // The thread holds a raw pointer to the bank and references to the two flags, which is why the
    // destructor joins it before any member goes.
    worker = std::thread([sounds = bank.get(), &stop = stopWorker, &done = workerDone] {
        // The stop flag is looked at between sounds, so a stop waits at most for the one being
        // made.
        while (!stop.load(std::memory_order_relaxed) && sounds->MakeNext()) {
        }
        done.store(true, std::memory_order_release);
    });
}

SdlAudio::~SdlAudio() {
    if (worker.joinable()) {
        stopWorker.store(true, std::memory_order_relaxed);
        worker.join();
    }
    // The order matters: channels stop first, then the chunks they were playing are freed, and the
    // mixer closes last because freeing a chunk needs it open.
    if (available) {
        Mix_HaltChannel(-1);
        chunks.clear();
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On failure, available stays false and notice holds the reason. The other methods test available
// before they reach the mixer.
void SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        notice = std::string("Sound is off: SDL found no audio driver (") + SDL_GetError() + ")";
        return;
    }
    if (Mix_OpenAudio(SoundBank::kDefaultRate, AUDIO_S16SYS, SoundBank::kDefaultChannels, kBufferFrames) != 0) {
        notice = std::string("Sound is off: no audio device could be opened (") + Mix_GetError() + ")";
        return;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // The device may have chosen another rate or channel count; synthesize in exactly its format.
    bank = std::make_unique<SoundBank>(rate, channels);
    Mix_AllocateChannels(kChannelCount);
    // Keeps channel 0 out of the mixer's choice when an effect asks for any free channel.
    Mix_ReserveChannels(kMusicChannel + 1);
    chunks.resize(static_cast<size_t>(SoundId::Count));
    available = true;
    // Comes after available is set; before that, MasterVolume would only store the value and not
    // pass it on.
    MasterVolume(masterVolume);
}

std::optional<std::string> SdlAudio::TakeNotice() {
    if (noticeTaken || notice.empty()) {
        return std::nullopt;
    }
    noticeTaken = true;
    return notice;
}

// Without a device the value is still kept, so the getter returns what was set.
void SdlAudio::MasterVolume(float volume) {
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (available) {
        Mix_MasterVolume(MixerVolume(masterVolume));
    }
}

void SdlAudio::ApplyPan(int channel, float pan) const {
    // Balance rather than constant power: a centred sound keeps its full level on both sides.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Only the side away from the sound is lowered: pan 0.5 gives left 128 and right 255, and pan
    // -1 gives left 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
}

void SdlAudio::Update() {
    if (!available) {
        return;
    }
    // The first frame goes on screen before any sound is made, and without a worker taking processor time
    // from it; the music waits for the next one.
    if (updates++ > 0) {
        if (preparation == Preparation::FrameSlices) {
            bank->MakeNext();
        } else if (!worker.joinable() || (workerDone.load(std::memory_order_acquire) && LoopWaits())) {
            // Once every effect is made the worker ends; a loop asked for later (the music again) brings it back.
            StartWorker();
        }
    }
    for (size_t channel = 0; channel < waiting.size(); ++channel) {
        WaitingLoop& loop = waiting[channel];
        if (loop.id != SoundId::Count && bank->Ready(loop.id)) {
            // Copied out so the slot can be emptied before the loop starts; a loop that fails to
            // start is not tried again on every frame.
            const WaitingLoop ready = loop;
            loop = {};
            StartLoop(static_cast<int>(channel), ChunkFor(ready.id), ready.volume, ready.pan);
        }
    }
}

// Looks only for loops whose sound is still unmade, since those already made start in the same
// Update without a worker.
bool SdlAudio::LoopWaits() const {
    return std::any_of(waiting.begin(), waiting.end(), [this](const WaitingLoop& loop) {
        return loop.id != SoundId::Count && !bank->Ready(loop.id);
    });
}

void SdlAudio::LetMusicGo() {
    if (musicSound == SoundId::Count) return;
    const auto index = static_cast<size_t>(musicSound);
    Mix_Chunk* const chunk = chunks[index].get();
    for (int channel = 0; chunk && channel < kChannelCount; ++channel) {
        // Another channel may be playing the same sound, and freeing its chunk would cut it off.
        // musicSound then stays set, so a later stop can try again.
        if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) return;
    }
    // The chunk points into the bank's samples, so it goes before they do.
    chunks[index].reset();
    bank->Forget(musicSound);
    musicSound = SoundId::Count;
}

// Wraps the bank's samples on first use and keeps the chunk for later plays. A failed load leaves
// the slot empty, so the next call tries again.
Mix_Chunk* SdlAudio::ChunkFor(SoundId id) {
    const auto index = static_cast<size_t>(id);
    if (!chunks[index]) {
        const SoundBuffer& buffer = bank->Buffer(id);
        auto* const bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(buffer.samples.data()));
        // The samples are not copied, so the buffer must stay where it is while the chunk lives.
        // The length is in bytes: 1000 samples are 2000 bytes.
        chunks[index].reset(Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(buffer.samples.size() * sizeof(int16_t))));
    }
    return chunks[index].get();
}

void SdlAudio::StartLoop(int channel, Mix_Chunk* chunk, float volume, float pan) {
    if (chunk && Mix_PlayChannel(channel, chunk, -1) >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
        ApplyPan(channel, pan);
    }
}

// A loop on a fixed channel whose sound is not ready is parked in waiting, and its channel is
// returned as if it played. Everything else plays at once, with ChunkFor fetching the sound first.
// Returns -1 when nothing plays.
int SdlAudio::PlayOn(int channel, SoundId id, float volume, float pan, bool loop) {
    const auto index = static_cast<size_t>(id);
    // The index test also turns away SoundId::Count, which marks an empty slot elsewhere.
    if (!available || index >= chunks.size()) {
        return -1;
    }
    if (channel == kMusicChannel && loop) {
        if (musicSound != id) LetMusicGo();
        musicSound = id;
    }
    if (loop && channel >= 0 && channel < kChannelCount && !bank->Ready(id)) {
        // Silences the old sound now, so it does not run on until the new one is ready.
        Mix_HaltChannel(channel);
        waiting[static_cast<size_t>(channel)] = {id, volume, pan};
        bank->Ask(id);
        return channel;
    }
    Mix_Chunk* const chunk = ChunkFor(id);
    if (!chunk) {
        return -1;
    }
    if (channel >= 0 && channel < kChannelCount) {
        // Forgets a loop still waiting on this channel; otherwise a later Update would start it
        // over the sound played here.
        waiting[static_cast<size_t>(channel)] = {};
    }
    const int playing = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (playing < 0) {
        return -1;
    }
    // Set on the returned channel, because with -1 the mixer picks it, and a channel keeps the
    // volume of its previous sound until told otherwise.
    Mix_Volume(playing, MixerVolume(volume));
    ApplyPan(playing, pan);
    return playing;
}

int SdlAudio::Play(SoundId id, float volume, float pan) {
    return PlayOn(-1, id, volume, pan, false);
}

int SdlAudio::PlayAt(SoundId id, const ListenerPose& listener, const glm::vec3& source, float volume,
                     float nearDistance, float farDistance) {
    const PlacedSound placed = SoundPlacement::Place(listener, source, nearDistance, farDistance);
    // A source placed at zero volume takes no channel. Otherwise the two volumes multiply: 0.5
    // asked at a placed 0.4 plays at 0.2.
    if (placed.volume <= 0.0f) {
        return -1;
    }
    return Play(id, volume * placed.volume, placed.pan);
}

void SdlAudio::PlayMusic(SoundId id, float volume) {
    PlayOn(kMusicChannel, id, volume, 0.0f, true);
}

void SdlAudio::Adjust(int channel, float volume, float pan) {
    if (available && channel >= 0 && channel < kChannelCount) {
        // A waiting loop takes the new values too, so it starts with the latest ones and not those
        // it was asked with.
        if (waiting[static_cast<size_t>(channel)].id != SoundId::Count) {
            waiting[static_cast<size_t>(channel)].volume = volume;
            waiting[static_cast<size_t>(channel)].pan = pan;
        }
        Mix_Volume(channel, MixerVolume(volume));
        ApplyPan(channel, pan);
    }
}

void SdlAudio::Stop(int channel) {
    if (available && channel >= 0 && channel < kChannelCount) {
        // Without this, a loop still waiting would start in a later Update in spite of the stop.
        waiting[static_cast<size_t>(channel)] = {};
        Mix_HaltChannel(channel);
        // Comes after the halt, because LetMusicGo keeps a sound that a channel is still playing.
        if (channel == kMusicChannel) LetMusicGo();
    }
}

void SdlAudio::StopAll() {
    if (available) {
        std::fill(waiting.begin(), waiting.end(), WaitingLoop{});
        // -1 halts every channel, the music included, so its sound can be released next.
        Mix_HaltChannel(-1);
        LetMusicGo();
    }
}

bool SdlAudio::IsPlaying(int channel) const {
    if (!available || channel < 0 || channel >= kChannelCount) {
        return false;
    }
    // A loop waiting for its sound counts as playing: it will be heard without being asked again.
    return waiting[static_cast<size_t>(channel)].id != SoundId::Count || Mix_Playing(channel) != 0;
}

}  // namespace engine::sdl
