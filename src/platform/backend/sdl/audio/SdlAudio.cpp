// Opens the mixer, turns the synthesized bank into mixer chunks and plays them on channels.
#include "platform/backend/sdl/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// Small enough for prompt shots, large enough not to crackle on phones.
constexpr int kBufferFrames = 1024;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SdlAudio::SdlAudio() {
    Open();
    if (!bank) {
        bank = std::make_unique<SoundBank>(SoundBank::kDefaultRate, SoundBank::kDefaultChannels);
    }
}

SdlAudio::~SdlAudio() {
    if (available) {
        Mix_HaltChannel(-1);
        chunks.clear();
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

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
    Mix_ReserveChannels(kMusicChannel + 1);
    for (int id = 0; id < static_cast<int>(SoundId::Count); ++id) {
        const SoundBuffer& buffer = bank->Buffer(static_cast<SoundId>(id));
        auto* const bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(buffer.samples.data()));
        chunks.emplace_back(Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(buffer.samples.size() * sizeof(int16_t))));
    }
    available = true;
    MasterVolume(masterVolume);
}

std::optional<std::string> SdlAudio::TakeNotice() {
    if (noticeTaken || notice.empty()) {
        return std::nullopt;
    }
    noticeTaken = true;
    return notice;
}

void SdlAudio::MasterVolume(float volume) {
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (available) {
        Mix_MasterVolume(MixerVolume(masterVolume));
    }
}

void SdlAudio::ApplyPan(int channel, float pan) const {
    // Balance rather than constant power: a centred sound keeps its full level on both sides.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
}

int SdlAudio::PlayOn(int channel, SoundId id, float volume, float pan, bool loop) {
    const auto index = static_cast<size_t>(id);
    if (!available || index >= chunks.size() || !chunks[index]) {
        return -1;
    }
    const int playing = Mix_PlayChannel(channel, chunks[index].get(), loop ? -1 : 0);
    if (playing < 0) {
        return -1;
    }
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
        Mix_Volume(channel, MixerVolume(volume));
        ApplyPan(channel, pan);
    }
}

void SdlAudio::Stop(int channel) {
    if (available && channel >= 0 && channel < kChannelCount) {
        Mix_HaltChannel(channel);
    }
}

void SdlAudio::StopAll() {
    if (available) {
        Mix_HaltChannel(-1);
    }
}

bool SdlAudio::IsPlaying(int channel) const {
    return available && channel >= 0 && channel < kChannelCount && Mix_Playing(channel) != 0;
}

}  // namespace engine::sdl
