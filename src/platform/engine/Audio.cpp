/*
 * Turns what scene objects ask for into calls on the engine's audio service. A source keeps the id
 * of the voice its last Play started, and Stop, isPlaying and LateUpdate act through that id, with
 * 0 meaning none. The silent service makes no sound and only keeps counts, latest requests and the
 * ids of looping voices.
 */
#include "platform/engine/Audio.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

float Loudness(const PlayRequest& request, float listenerVolume) {
    return request.ignoreListenerVolume ? request.volume : request.volume * listenerVolume;
}

int SilentAudio::Play(const PlayRequest& request) {
    Played& clip = played_[request.clip];
    ++clip.times;
    clip.latest = request;
    // Ids start at 1 because 0 tells a caller that nothing plays.
    const int voice = nextVoice_++;
    // Only loops are remembered, so a one-shot counts as finished at once.
    if (request.loop) looping_.push_back(voice);
    return voice;
}

int SilentAudio::TimesPlayed(std::string_view clip) const {
    const auto found = played_.find(clip);
    return found == played_.end() ? 0 : found->second.times;
}

const PlayRequest* SilentAudio::LatestPlayed(std::string_view clip) const {
    const auto found = played_.find(clip);
    return found == played_.end() ? nullptr : &found->second.latest;
}

void SilentAudio::Stop(int voice) { std::erase(looping_, voice); }

bool SilentAudio::IsPlaying(int voice) const {
    return std::find(looping_.begin(), looping_.end(), voice) != looping_.end();
}

float AudioListener::volume() { return Engine::Get().masterVolume(); }

void AudioListener::volume(float value) { Engine::Get().masterVolume(std::clamp(value, 0.0f, 1.0f)); }

void AudioListener::LateUpdate() { Engine::Get().Audio().SetListener(transform().position(), transform().forward()); }

void AudioSource::Play() {
    // A source holds one voice id, so the old voice must end before its id is overwritten, or a
    // loop could no longer be stopped from here.
    Stop();
    if (clip.empty()) return;
    // The blend is a switch here, not a mix: 0.5 plays flat, 0.6 plays at the object's position.
    voice_ = Engine::Get().Audio().Play({clip, volume, loop, spatialBlend > 0.5f, transform().position(), ignoreListenerVolume});
    // A voice placed in the world follows the source's object after every frame.
    WantsLateUpdate(voice_ != 0 && spatialBlend > 0.5f);
}

void AudioSource::Stop() {
    if (voice_ != 0) Engine::Get().Audio().Stop(voice_);
    voice_ = 0;
    WantsLateUpdate(false);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (oneShotClip.empty()) return;
    // The voice id is dropped, so one-shots may overlap and neither Stop nor isPlaying knows of
    // them.
    Engine::Get().Audio().Play({oneShotClip, volume * volumeScale, false, spatialBlend > 0.5f, transform().position(), ignoreListenerVolume});
}

bool AudioSource::isPlaying() const { return voice_ != 0 && Engine::Get().Audio().IsPlaying(voice_); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    // The blend can change after Play; at 0.5 or below the source leaves the pass until Play asks
    // for it again.
    if (voice_ == 0 || spatialBlend <= 0.5f) {
        WantsLateUpdate(false);
        return;
    }
    Engine::Get().Audio().SetVoicePosition(voice_, transform().position());
}

}  // namespace engine
