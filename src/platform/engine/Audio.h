// Sound: the back end's audio service, sources on scene objects, and the listener volume.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// Clips are named; the back end synthesizes the sound behind each name ("shot_pistol", "click", "music_menu").
struct PlayRequest {
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool positional = false;
    Vec3 position{0};
    // Music and the interface's clicks: heard at their own volume whatever the listener volume is.
    bool ignoreListenerVolume = false;
};

// How loud a request is heard under a listener volume.
float Loudness(const PlayRequest& request, float listenerVolume);

class AudioService {
public:
    virtual ~AudioService() = default;
    // Starts a sound and returns its voice id (0 when it cannot play).
    virtual int Play(const PlayRequest& request) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVoicePosition(int /*voice*/, Vec3 /*position*/) {}
    // The listener volume: scales every voice, playing or to come, except those that ignore it.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetListener(Vec3 /*position*/, Vec3 /*forward*/) {}
};

// Plays nothing and remembers what it was asked to play, for headless runs and tests: how many times each
// clip started and how it started the last time. One entry a clip, so a headless run of any length keeps no
// more than there are clips.
class SilentAudio final : public AudioService {
public:
    int Play(const PlayRequest& request) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetMasterVolume(float volume) override { masterVolume = volume; }

    // Starts of the clip since the audio began or since ForgetPlayed.
    int TimesPlayed(std::string_view clip) const;
    // The clip's latest start since then, or null.
    const PlayRequest* LatestPlayed(std::string_view clip) const;
    void ForgetPlayed() { played_.clear(); }

    float masterVolume = 1;

private:
    struct Played {
        int times = 0;
        PlayRequest latest;
    };
    std::map<std::string, Played, std::less<>> played_;
    std::vector<int> looping_;
    int nextVoice_ = 1;
};

// The listener's volume is the game's sound-effects switch; music and clicks ignore it.
class AudioListener : public Component {
public:
    static float volume();
    static void volume(float value);
    void LateUpdate() override;
};

class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;
    // 0 is heard the same everywhere, 1 falls off with distance from the listener.
    float spatialBlend = 0;
    // Heard at full volume whatever the listener volume is (music, interface clicks).
    bool ignoreListenerVolume = false;

    void Play();
    void Stop();
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    int voice_ = 0;
};

}  // namespace engine
