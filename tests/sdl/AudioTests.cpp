// The synthesized sounds, the positional fall-off, and the mixer with a device and without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/backend/sdl/audio/SdlAudio.h"
#include "platform/backend/sdl/audio/SoundBank.h"
#include "platform/backend/sdl/audio/SoundPlacement.h"
#include "platform/backend/sdl/audio/Synth.h"

namespace engine::sdl {
namespace {

// Checks the audio stack from the bottom up: the generated samples, the oscillator's arithmetic,
// the order in which the bank makes its sounds, the volume and pan of a placed source, and finally
// playback on channels. The bank and synth tests need no audio device, while the playback tests
// skip themselves when none opens. A sound's samples may not exist yet when it is asked for, so
// many checks pair the bank's Ready with the player's IsPlaying. In the tests that prepare sounds
// over time, each Update call stands for one frame.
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
        {SoundId::Hurt, "hurt", 0.1f, 0.6f},           {SoundId::Helicopter, "helicopter", 1.0f, 4.0f},
    };
    // A new SoundId without a row in the table fails here. Only the counts are compared, so each
    // id needs a row of its own.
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
        // Samples are interleaved left and right, hence the step of 2. The statistics use the left
        // channel alone, which speaks for both because channelsMatch is checked as well.
        for (size_t i = 0; i < buffer.samples.size(); i += 2) {
            const int left = buffer.samples[i];
            channelsMatch = channelsMatch && left == buffer.samples[i + 1];
            peak = std::max(peak, std::abs(left));
            energy += static_cast<double>(left) * left;
            sum += left;
        }
        const double frames = static_cast<double>(buffer.samples.size() / 2);
        EXPECT_TRUE(channelsMatch);
        // The limits are fractions of 16-bit full scale: the peak must exceed about 9830, the root
        // mean square about 655, and the mean must stay within about 1638 of zero.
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
        // Half the rate and half the channels make a quarter of the samples: one second is 88200
        // values in full and 22050 in half. The margin of 2 allows for rounding to whole frames.
        EXPECT_NEAR(static_cast<double>(half.Buffer(id).samples.size()),
                    static_cast<double>(full.Buffer(id).samples.size()) / 4.0, 2.0);
    }
    // Whole bars, so the loop keeps the beat.
    EXPECT_NEAR(full.Buffer(SoundId::MenuMusic).Seconds(), SoundBank::MusicSeconds(), 0.001f);
}

// The oscillators step without pow, exp or sin per sample; over a long tone they must stay on the formula.
TEST(Synth, SteppedTonesAndEnvelopesFollowTheirFormulas) {
    constexpr int kRate = 44100;
    constexpr float kSeconds = 10.0f;
    const Synth synth(kRate, 1);
    const Envelope envelope{0.05f, 3.0f};
    struct Case {
        const char* what;
        float fromHz;
        float toHz;
    };
    for (const Case& tone : {Case{"steady", 440.0f, 440.0f}, Case{"gliding", 880.0f, 110.0f}}) {
        // With one channel, an index into the buffer is also a frame number, so i / kRate is the
        // time in seconds.
        auto out = synth.Silence(kSeconds);
        synth.Tone(out, 0.0f, kSeconds, tone.fromHz, tone.toHz, Wave::Sine, 1.0f, envelope);
        double phase = 0.0;
        float worst = 0.0f;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The pitch glides by equal ratios, not equal steps: from 880 to 110 Hz it passes
            // about 311 Hz at the halfway point, not 495. Phase is summed sample by sample because
            // the frequency changes, and it advances before the sine is taken, so the first sample
            // is already one step into the wave.
            phase += tone.fromHz * std::pow(static_cast<double>(tone.toHz) / tone.fromHz, t / kSeconds) / kRate;
            // The envelope climbs in a straight line for 0.05 s and then decays exponentially. At
            // 3.05 s, one decay time after the attack, it has dropped to about 0.37.
            const double rise = std::min(t / envelope.attack, 1.0);
            const double fall = std::exp(-std::max(t - envelope.attack, 0.0) / envelope.decay);
            // The last 4 ms, about 176 samples at this rate, fade to zero so that the tone does
            // not end on a jump.
            const double tail = std::clamp((kSeconds - t) / 0.004, 0.0, 1.0);
            const double wanted = rise * fall * tail * std::sin(2.0 * 3.14159265358979 * phase);
            // Only the largest error is kept, so drift that builds up late in the 441000 samples
            // shows as clearly as an early one.
            worst = std::max(worst, static_cast<float>(std::abs(out[i] - wanted)));
        }
        EXPECT_LT(worst, 2e-3f) << tone.what;
    }
}

TEST(SoundBank, MakesEachSoundOnceWhenFirstAskedOrInTurnAndAlikeInAnyOrder) {
    const SoundBank asked(SoundBank::kDefaultRate, 2);
    EXPECT_FALSE(asked.Ready(SoundId::PistolShot)) << "nothing is made before it is needed";
    const SoundBuffer& pistol = asked.Buffer(SoundId::PistolShot);
    EXPECT_TRUE(asked.Ready(SoundId::PistolShot));
    EXPECT_EQ(&asked.Buffer(SoundId::PistolShot), &pistol) << "made once";
    EXPECT_FALSE(asked.Ready(SoundId::MenuMusic));

    const SoundBank inTurn(SoundBank::kDefaultRate, 2);
    ASSERT_TRUE(inTurn.MakeNext());
    EXPECT_TRUE(inTurn.Ready(SoundId::ButtonClick)) << "the menu's click comes first";
    // The count starts at 1 for the click made above. The total is one short of Count because the
    // music is left out until something asks for it.
    int turns = 1;
    while (inTurn.MakeNext()) ++turns;
    EXPECT_EQ(turns, static_cast<int>(SoundId::Count) - 1) << "every effect once, none twice";
    for (int id = 0; id < static_cast<int>(SoundId::Count); ++id) {
        EXPECT_EQ(inTurn.Ready(static_cast<SoundId>(id)), id != static_cast<int>(SoundId::MenuMusic)) << id;
    }
    // The pistol was the first sound made in one bank and came after the click in the other, so
    // equal samples show that no random state carries over from sound to sound.
    EXPECT_EQ(inTurn.Buffer(SoundId::PistolShot).samples, pistol.samples) << "the same noise whatever the order";

    // The music only when a loop asks for it, before anything else; forgotten, it goes until asked again.
    inTurn.Ask(SoundId::MenuMusic);
    ASSERT_TRUE(inTurn.MakeNext());
    EXPECT_TRUE(inTurn.Ready(SoundId::MenuMusic));
    // This is a copy, not a reference, because Forget drops the bank's samples and the comparison
    // at the end still needs them.
    const std::vector<int16_t> music = inTurn.Buffer(SoundId::MenuMusic).samples;
    inTurn.Forget(SoundId::MenuMusic);
    EXPECT_FALSE(inTurn.Ready(SoundId::MenuMusic));
    EXPECT_FALSE(inTurn.MakeNext()) << "nothing asks for it now";
    inTurn.Ask(SoundId::MenuMusic);
    ASSERT_TRUE(inTurn.MakeNext());
    EXPECT_EQ(inTurn.Buffer(SoundId::MenuMusic).samples, music) << "made again as it was";
}

// Both ends of a range are allowed, so equal low and high values demand that exact result. Pan
// runs from -1 at far left to 1 at far right.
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
        // The cases lie on both sides of the two distances: at 1.5, inside 2, the volume is still
        // full, and at 80, past 60, it is zero. Pan also depends on distance: a source 1 unit to
        // the right gives only about 0.5, while one 20 units away is almost fully to the side.
        const PlacedSound placed = SoundPlacement::Place(listener, c.source, 2.0f, 60.0f);
        EXPECT_GE(placed.volume, c.volumeLow);
        EXPECT_LE(placed.volume, c.volumeHigh);
        EXPECT_GE(placed.pan, c.panLow);
        EXPECT_LE(placed.pan, c.panHigh);
    }
    // Both distances lie between 2 and 60, where the volume is neither held at full nor cut to
    // zero.
    EXPECT_GT(SoundPlacement::Place(listener, {0, 0, -10}, 2.0f, 60.0f).volume,
              SoundPlacement::Place(listener, {0, 0, -30}, 2.0f, 60.0f).volume);
}

TEST(SdlAudio, PlaysStopsAndLoopsOnChannels) {
    SdlAudio audio;
    // A machine without a sound device skips the test, showing the player's own notice as the
    // reason when there is one.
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
    // A sound too far away is given no channel at all, so callers must expect -1 even when the
    // device works.
    EXPECT_EQ(audio.PlayAt(SoundId::Footstep, listener, {0.0f, 0.0f, -500.0f}), -1) << "out of hearing";
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(SdlAudio::kMusicChannel));

    // A volume above the range is clamped to 1, and the getter returns the clamped value rather
    // than the one passed in.
    audio.MasterVolume(1.7f);
    EXPECT_EQ(audio.MasterVolume(), 1.0f);
}

TEST(SdlAudio, MusicAskedForBeforeItsSoundIsMadeStartsOnceItIs) {
    // FrameSlices makes the sounds inside Update, so the steps below are the same on every run and
    // need no waiting.
    SdlAudio audio(SdlAudio::Preparation::FrameSlices);
    if (!audio.Available()) {
        GTEST_SKIP() << audio.TakeNotice().value_or("no audio device");
    }
    EXPECT_FALSE(audio.Bank().Ready(SoundId::MenuMusic));
    audio.PlayMusic(SoundId::MenuMusic);
    EXPECT_FALSE(audio.Bank().Ready(SoundId::MenuMusic)) << "the frame does not wait for the music";
    EXPECT_TRUE(audio.IsPlaying(SdlAudio::kMusicChannel)) << "it counts as playing meanwhile";
    audio.Update();
    EXPECT_FALSE(audio.Bank().Ready(SoundId::MenuMusic)) << "the first frame goes on screen without making sounds";
    audio.Update();
    EXPECT_TRUE(audio.Bank().Ready(SoundId::MenuMusic)) << "then one sound a frame, the music first";
    EXPECT_TRUE(audio.IsPlaying(SdlAudio::kMusicChannel));
    EXPECT_GE(audio.Play(SoundId::Explosion), 0) << "an effect not made yet is made when it is played";
    EXPECT_TRUE(audio.Bank().Ready(SoundId::Explosion));

    audio.StopMusic();
    EXPECT_FALSE(audio.Bank().Ready(SoundId::MenuMusic)) << "stopped, the music's samples go";
    audio.PlayMusic(SoundId::MenuMusic);
    // The stop comes before any Update, so it has to withdraw a request that is still waiting as
    // well as silence the channel.
    audio.StopMusic();
    EXPECT_FALSE(audio.IsPlaying(SdlAudio::kMusicChannel));
    // At one sound a frame, this many updates would reach the music if it were still wanted.
    for (int frame = 0; frame < static_cast<int>(SoundId::Count); ++frame) audio.Update();
    EXPECT_FALSE(audio.IsPlaying(SdlAudio::kMusicChannel)) << "a stopped loop does not start later";
    EXPECT_FALSE(audio.Bank().Ready(SoundId::MenuMusic)) << "nor is its sound made for nothing";
    audio.PlayMusic(SoundId::MenuMusic);
    audio.Update();
    EXPECT_TRUE(audio.Bank().Ready(SoundId::MenuMusic)) << "played again, it is made again";
    audio.Update();
    EXPECT_TRUE(audio.IsPlaying(SdlAudio::kMusicChannel));
}

TEST(SdlAudio, TheWorkerMakesTheSoundsFromTheSecondFrameOn) {
    SdlAudio audio(SdlAudio::Preparation::Worker);
    if (!audio.Available()) {
        GTEST_SKIP() << audio.TakeNotice().value_or("no audio device");
    }
    audio.PlayMusic(SoundId::MenuMusic);
    audio.Update();
    // The pause gives a worker started too early the time to show itself. Without it, the check
    // below could pass merely because the thread had not got far yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(audio.Bank().Ready(SoundId::MenuMusic)) << "nothing takes processor time from the first frame";
    audio.Update();
    // The time limit turns a stuck worker into a failed check instead of an endless wait, and the
    // steady clock keeps it unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop waits for the click, which is made after the music, so once it ends both checks
    // below should hold.
    while (!audio.Bank().Ready(SoundId::ButtonClick) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(audio.Bank().Ready(SoundId::MenuMusic)) << "the music first";
    EXPECT_TRUE(audio.Bank().Ready(SoundId::ButtonClick));
    audio.Update();
    EXPECT_TRUE(audio.IsPlaying(SdlAudio::kMusicChannel));

    // After the worker has ended, music played again brings it back.
    audio.StopMusic();
    // StopMusic drops the samples, so the later wait for the music can only succeed if they are
    // made again.
    EXPECT_FALSE(audio.Bank().Ready(SoundId::MenuMusic));
    const auto allMade = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!audio.Bank().Ready(SoundId::Helicopter) && std::chrono::steady_clock::now() < allMade) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The extra pause after the last awaited sound lets the worker run out of work and end, which
    // is the state that the next PlayMusic has to recover from.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    audio.PlayMusic(SoundId::MenuMusic);
    const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!audio.Bank().Ready(SoundId::MenuMusic) && std::chrono::steady_clock::now() < again) {
        // Unlike the waits above, this one keeps calling Update, so frames go on passing while the
        // music is made again.
        audio.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more update after the samples are ready lets the waiting music start on its channel.
    audio.Update();
    EXPECT_TRUE(audio.IsPlaying(SdlAudio::kMusicChannel));
    EXPECT_TRUE(audio.Bank().Ready(SoundId::MenuMusic));
}

TEST(SdlAudio, WithoutADeviceEverythingIsSilentAndReportedOnce) {
    const char* const previous = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the text that getenv returned. After this,
    // previous serves only to tell whether the variable was set.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The driver name is read when audio opens, so the variable is changed first. The inner
        // block destroys the player before the environment is put back.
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
        // The volume is remembered even though nothing can play, so a setting made without a
        // device still reads back.
        EXPECT_EQ(audio.MasterVolume(), 0.5f);
        EXPECT_GT(audio.Bank().Buffer(SoundId::Hit).samples.size(), 0u) << "the bank is still there";
    }
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        // A variable that was not set before is removed rather than set to an empty value, so
        // later tests in this process see the environment as it was.
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
}  // namespace engine::sdl
