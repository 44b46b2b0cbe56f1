/*
 * Turns clip names into sounds, starts them on mixer channels and hands back integer voice ids
 * through which callers stop, query or move them. Play writes one record per channel, and the
 * later calls decode the channel from the id and compare that record's id before acting. A record
 * keeps volume, placement and pan apart from the master volume, so either side can change and the
 * product be worked out afresh. Positions are judged against the last pose given to SetListener,
 * so the pose should be set before sounds are placed.
 */
#include "platform/backend/sdl/audio/SdlAudioService.h"

#include <algorithm>
#include <map>

namespace engine::sdl {
namespace {

// Voice ids carry their channel in the low bits, so a lookup needs no search.
constexpr int kChannelBits = 5;
static_assert((1 << kChannelBits) >= SdlAudio::kChannelCount);

// Serial 1 on channel 3 gives (1 << 5) | 3 = 35. Serials start at 1, which leaves 0 free to mean
// no voice.
int MakeVoiceId(int serial, int channel) { return (serial << kChannelBits) | channel; }

}  // namespace

std::optional<SoundId> SdlAudioService::SoundFor(const std::string& clip) {
    static const std::map<std::string, SoundId> sounds = {
        {"click", SoundId::ButtonClick},       {"music_menu", SoundId::MenuMusic},
        {"complete", SoundId::MissionComplete}, {"shot_pistol", SoundId::PistolShot},
        {"shot_rifle", SoundId::RifleShot},     {"shot_shotgun", SoundId::ShotgunShot},
        {"shot_sniper", SoundId::SniperShot},   {"swing", SoundId::MeleeSwing},
        {"bow", SoundId::BowShot},              {"reload", SoundId::Reload},
        {"footstep", SoundId::Footstep},        {"hit", SoundId::Hit},
        {"enemy_death", SoundId::EnemyDeath},   {"explosion", SoundId::Explosion},
        {"shot_smg", SoundId::SmgShot},         {"shot_ak", SoundId::AssaultShot},
        {"swing_heavy", SoundId::HeavySwing},   {"throw", SoundId::Throw},
        {"reload_pistol", SoundId::PistolReload}, {"reload_shotgun", SoundId::ShotgunReload},
        {"reload_sniper", SoundId::SniperReload}, {"reload_bow", SoundId::BowDraw},
        {"empty_click", SoundId::EmptyClick},   {"empty_heavy", SoundId::EmptyHeavy},
        {"hitmarker", SoundId::HitMarker},      {"headshot", SoundId::HeadShot},
        {"hurt", SoundId::Hurt},                {"helicopter", SoundId::Helicopter},
    };
    const auto found = sounds.find(clip);
    if (found == sounds.end()) return std::nullopt;
    return found->second;
}

int SdlAudioService::Play(const PlayRequest& request) {
    const auto sound = SoundFor(request.clip);
    if (!sound) return 0;
    int channel = -1;
    const float loudness = Loudness(request, listenerVolume_);
    float pan = 0, placedVolume = 1;
    // Music takes its own channel and loops whatever the request says about looping or position.
    if (*sound == SoundId::MenuMusic) {
        channel = audio_.PlayOn(SdlAudio::kMusicChannel, *sound, loudness, 0, true);
    } else if (request.positional) {
        const PlacedSound placed = SoundPlacement::Place(listener_, request.position, SdlAudio::kDefaultNearDistance,
                                                         SdlAudio::kDefaultFarDistance);
        // A one-shot out of earshot is dropped; a loop keeps playing silently so it is heard when it comes near.
        if (placed.volume <= 0 && !request.loop) return 0;
        pan = placed.pan;
        placedVolume = placed.volume;
        channel = audio_.PlayOn(-1, *sound, loudness * placed.volume, placed.pan, request.loop);
    } else {
        channel = audio_.PlayOn(-1, *sound, loudness, 0, request.loop);
    }
    // A failed start comes back as a channel out of range; it must be caught before the channel
    // indexes the table, and it uses up no serial.
    if (channel < 0 || channel >= SdlAudio::kChannelCount) return 0;
    const int id = MakeVoiceId(nextVoice_++, channel);
    // Overwriting the record retires the id of whatever the channel played before. The volume is
    // stored without the master volume, which SetMasterVolume multiplies in again.
    channels_[static_cast<size_t>(channel)] = {id, request.volume, request.positional, request.ignoreListenerVolume, placedVolume, pan};
    return id;
}

int SdlAudioService::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    // The mask is 31, so voice 35 gives back channel 3.
    const int channel = voice & ((1 << kChannelBits) - 1);
    return channel < SdlAudio::kChannelCount ? channel : -1;
}

// If channel 3 played voice 35 and now plays 67, asking for 35 yields null. A cleared record holds
// id 0, which no started voice has.
const SdlAudioService::Voice* SdlAudioService::VoiceOn(int channel, int id) const {
    if (channel < 0) return nullptr;
    const Voice& voice = channels_[static_cast<size_t>(channel)];
    return voice.id == id ? &voice : nullptr;
}

void SdlAudioService::Stop(int voice) {
    const int channel = ChannelOf(voice);
    if (!VoiceOn(channel, voice)) return;
    audio_.Stop(channel);
    channels_[static_cast<size_t>(channel)] = {};
}

bool SdlAudioService::IsPlaying(int voice) const {
    const int channel = ChannelOf(voice);
    // A sound that ends by itself leaves its record behind, so the mixer has to be asked as well.
    return VoiceOn(channel, voice) && audio_.IsPlaying(channel);
}

void SdlAudioService::SetVoicePosition(int voice, Vec3 position) {
    const int channel = ChannelOf(voice);
    const Voice* playing = VoiceOn(channel, voice);
    if (!playing || !playing->positional) return;
    const PlacedSound placed =
        SoundPlacement::Place(listener_, position, SdlAudio::kDefaultNearDistance, SdlAudio::kDefaultFarDistance);
    // Kept so that a later master volume change can reuse the placement without knowing the
    // position.
    channels_[static_cast<size_t>(channel)].placedVolume = placed.volume;
    channels_[static_cast<size_t>(channel)].pan = placed.pan;
    audio_.Adjust(channel, playing->volume * placed.volume * ListenerScale(*playing), placed.pan);
}

void SdlAudioService::SetMasterVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Voices already playing follow at once.
    for (size_t channel = 0; channel < channels_.size(); ++channel) {
        const Voice& voice = channels_[channel];
        if (voice.id == 0 || voice.ignoresListener || !audio_.IsPlaying(static_cast<int>(channel))) continue;
        // Computed from the stored parts, so repeated changes do not compound: volume 0.8,
        // placement 0.5 and master 0.5 give 0.2.
        audio_.Adjust(static_cast<int>(channel), voice.volume * voice.placedVolume * ListenerScale(voice), voice.pan);
    }
}

// Stores the pose without touching playing voices; each keeps its old pan and distance volume
// until SetVoicePosition is called for it. With forward (0, 0, 1) and up (0, -1, 0), forward x up
// is (1, 0, 0).
void SdlAudioService::SetListener(Vec3 position, Vec3 forward) {
    listener_.position = position;
    listener_.forward = forward;
    // The placement finds the listener's right as forward x up, which is right-handed; the world is
    // left-handed, so it is given the down vector to get +x on the right.
    listener_.up = {0, -1, 0};
}

}  // namespace engine::sdl
