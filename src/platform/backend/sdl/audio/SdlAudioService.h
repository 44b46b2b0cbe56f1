// The engine's audio service over SDL2_mixer: clip names to synthesized sounds, voices to mixer channels.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/backend/sdl/audio/SdlAudio.h"
#include "platform/engine/Audio.h"

namespace engine::sdl {

class SdlAudioService final : public AudioService {
public:
    // The sound behind a clip name, or nothing for a name the game does not know (it then plays silence).
    static std::optional<SoundId> SoundFor(const std::string& clip);

    explicit SdlAudioService(SdlAudio& audio) : audio_(audio) {}

    int Play(const PlayRequest& request) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVoicePosition(int voice, Vec3 position) override;
    void SetMasterVolume(float volume) override;
    void SetListener(Vec3 position, Vec3 forward) override;

    const ListenerPose& Listener() const { return listener_; }

private:
    struct Voice {
        int id = 0;
        float volume = 1;
        bool positional = false;
        bool ignoresListener = false;
        // What the voice's distance and side last made of it.
        float placedVolume = 1;
        float pan = 0;
    };
    float ListenerScale(const Voice& voice) const { return voice.ignoresListener ? 1.0f : listenerVolume_; }
    // The voice a channel is playing; a channel reused by a newer voice no longer answers for the old one.
    const Voice* VoiceOn(int channel, int id) const;
    int ChannelOf(int voice) const;

    SdlAudio& audio_;
    ListenerPose listener_{{0, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    std::array<Voice, SdlAudio::kChannelCount> channels_{};
    int nextVoice_ = 1;
    float listenerVolume_ = 1;
};

}  // namespace engine::sdl
