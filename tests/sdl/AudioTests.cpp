// The synthesized sounds, the positional fall-off, and the mixer with a device and without one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/backend/sdl/audio/SdlAudio.h"
#include "platform/backend/sdl/audio/SoundBank.h"
#include "platform/backend/sdl/audio/SoundPlacement.h"

namespace engine::sdl {
namespace {

struct LengthCase {
    SoundId id;
    const char* name;
    float minSeconds;
    float maxSeconds;
};

TEST(SoundBank, EverySoundIsAudibleAndOfASensibleLength) {
    const SoundBank bank(SoundBank::kDefaultRate, 2);
    const LengthCase cases[] = {
        {SoundId::PistolShot, "pistol", 0.1f, 0.6f},     {SoundId::RifleShot, "rifle", 0.1f, 0.6f},
        {SoundId::ShotgunShot, "shotgun", 0.2f, 1.0f},   {SoundId::SniperShot, "sniper", 0.4f, 1.5f},
        {SoundId::MeleeSwing, "melee", 0.1f, 0.6f},      {SoundId::BowShot, "bow", 0.2f, 1.0f},
        {SoundId::Reload, "reload", 0.4f, 2.0f},         {SoundId::Footstep, "footstep", 0.05f, 0.4f},
        {SoundId::Hit, "hit", 0.05f, 0.4f},              {SoundId::EnemyDeath, "death", 0.3f, 1.5f},
        {SoundId::Explosion, "explosion", 1.0f, 3.0f},   {SoundId::ButtonClick, "click", 0.02f, 0.2f},
        {SoundId::MissionComplete, "complete", 1.0f, 3.0f}, {SoundId::MenuMusic, "music", 6.0f, 20.0f},
        {SoundId::SmgShot, "smg", 0.1f, 0.4f},           {SoundId::AssaultShot, "assault", 0.1f, 0.6f},
        {SoundId::HeavySwing, "heavy swing", 0.2f, 0.8f}, {SoundId::Throw, "throw", 0.2f, 0.8f},
        {SoundId::PistolReload, "pistol reload", 0.4f, 1.5f}, {SoundId::ShotgunReload, "shotgun reload", 0.6f, 2.0f},
        {SoundId::SniperReload, "bolt", 0.6f, 2.0f},     {SoundId::BowDraw, "bow draw", 0.3f, 1.5f},
        {SoundId::EmptyClick, "empty", 0.03f, 0.2f},     {SoundId::EmptyHeavy, "empty heavy", 0.03f, 0.2f},
        {SoundId::HitMarker, "hit marker", 0.03f, 0.2f}, {SoundId::HeadShot, "head shot", 0.2f, 1.0f},
        {SoundId::Hurt, "hurt", 0.1f, 0.6f},
    };
    ASSERT_EQ(std::size(cases), static_cast<size_t>(SoundId::Count));
    for (const LengthCase& sound : cases) {
        SCOPED_TRACE(sound.name);
        const SoundBuffer& buffer = bank.Buffer(sound.id);
        EXPECT_GE(buffer.Seconds(), sound.minSeconds);
        EXPECT_LE(buffer.Seconds(), sound.maxSeconds);
        double energy = 0.0;
        double sum = 0.0;
        int peak = 0;
        bool channelsMatch = true;
        for (size_t i = 0; i < buffer.samples.size(); i += 2) {
            const int left = buffer.samples[i];
            channelsMatch = channelsMatch && left == buffer.samples[i + 1];
            peak = std::max(peak, std::abs(left));
            energy += static_cast<double>(left) * left;
            sum += left;
        }
        const double frames = static_cast<double>(buffer.samples.size() / 2);
        EXPECT_TRUE(channelsMatch);
        EXPECT_GT(peak, 0.3 * 32767);
        EXPECT_GT(std::sqrt(energy / frames), 0.02 * 32767) << "loud for more than an instant";
        EXPECT_LT(std::abs(sum / frames), 0.05 * 32767) << "no offset that would click at start and end";
    }
}

TEST(SoundBank, SynthesizesInTheDeviceFormat) {
    const SoundBank full(44100, 2);
    const SoundBank half(22050, 1);
    for (const SoundId id : {SoundId::PistolShot, SoundId::MenuMusic}) {
        EXPECT_EQ(half.Buffer(id).channels, 1);
        EXPECT_NEAR(half.Buffer(id).Seconds(), full.Buffer(id).Seconds(), 0.001f);
        EXPECT_NEAR(static_cast<double>(half.Buffer(id).samples.size()),
                    static_cast<double>(full.Buffer(id).samples.size()) / 4.0, 2.0);
    }
    // Whole bars, so the loop keeps the beat.
    EXPECT_NEAR(full.Buffer(SoundId::MenuMusic).Seconds(), SoundBank::MusicSeconds(), 0.001f);
}

struct PlacementCase {
    const char* name;
    glm::vec3 source;
    float volumeLow;
    float volumeHigh;
    float panLow;
    float panHigh;
};

TEST(SoundPlacement, VolumeFallsWithDistanceAndPanFollowsTheSide) {
    // Listener at the origin looking down -Z, so +X is to the right.
    const ListenerPose listener;
    const PlacementCase cases[] = {
        {"at the listener", {0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 0.0f, 0.0f},
        {"just ahead", {0.0f, 0.0f, -1.5f}, 1.0f, 1.0f, -0.01f, 0.01f},
        {"far right", {20.0f, 0.0f, 0.0f}, 0.01f, 0.2f, 0.99f, 1.0f},
        {"far left", {-20.0f, 0.0f, 0.0f}, 0.01f, 0.2f, -1.0f, -0.99f},
        {"close right", {1.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 0.4f, 0.6f},
        {"behind", {0.0f, 0.0f, 10.0f}, 0.1f, 0.3f, -0.01f, 0.01f},
        {"beyond hearing", {0.0f, 0.0f, -80.0f}, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PlacedSound placed = SoundPlacement::Place(listener, c.source, 2.0f, 60.0f);
        EXPECT_GE(placed.volume, c.volumeLow);
        EXPECT_LE(placed.volume, c.volumeHigh);
        EXPECT_GE(placed.pan, c.panLow);
        EXPECT_LE(placed.pan, c.panHigh);
    }
    EXPECT_GT(SoundPlacement::Place(listener, {0, 0, -10}, 2.0f, 60.0f).volume,
              SoundPlacement::Place(listener, {0, 0, -30}, 2.0f, 60.0f).volume);
}

TEST(SdlAudio, PlaysStopsAndLoopsOnChannels) {
    SdlAudio audio;
    if (!audio.Available()) {
        GTEST_SKIP() << audio.TakeNotice().value_or("no audio device");
    }
    EXPECT_FALSE(audio.TakeNotice().has_value());
    const int shot = audio.Play(SoundId::Explosion);
    ASSERT_GE(shot, 0);
    EXPECT_NE(shot, SdlAudio::kMusicChannel) << "effects never take the music's channel";
    EXPECT_TRUE(audio.IsPlaying(shot));
    audio.Stop(shot);
    EXPECT_FALSE(audio.IsPlaying(shot));

    audio.PlayMusic(SoundId::MenuMusic);
    EXPECT_TRUE(audio.IsPlaying(SdlAudio::kMusicChannel));
    const ListenerPose listener;
    EXPECT_GE(audio.PlayAt(SoundId::Footstep, listener, {3.0f, 0.0f, -3.0f}), 0);
    EXPECT_EQ(audio.PlayAt(SoundId::Footstep, listener, {0.0f, 0.0f, -500.0f}), -1) << "out of hearing";
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(SdlAudio::kMusicChannel));

    audio.MasterVolume(1.7f);
    EXPECT_EQ(audio.MasterVolume(), 1.0f);
}

TEST(SdlAudio, WithoutADeviceEverythingIsSilentAndReportedOnce) {
    const char* const previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlAudio audio;
        EXPECT_FALSE(audio.Available());
        const auto notice = audio.TakeNotice();
        ASSERT_TRUE(notice.has_value());
        EXPECT_NE(notice->find("Sound is off"), std::string::npos);
        EXPECT_FALSE(audio.TakeNotice().has_value()) << "reported once";
        EXPECT_EQ(audio.Play(SoundId::PistolShot), -1);
        audio.PlayMusic(SoundId::MenuMusic);
        EXPECT_FALSE(audio.IsPlaying(SdlAudio::kMusicChannel));
        audio.MasterVolume(0.5f);
        EXPECT_EQ(audio.MasterVolume(), 0.5f);
        EXPECT_GT(audio.Bank().Buffer(SoundId::Hit).samples.size(), 0u) << "the bank is still there";
    }
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
}  // namespace engine::sdl
