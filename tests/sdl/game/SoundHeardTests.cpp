// Sound heard, not assumed: the game runs with SDL's disk audio driver, which writes everything the mixer
// plays to a file in real time, and the file is read back around each moment that should be audible.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "data/ProfileManager.h"
#include "level/HitFeedback.h"
#include "platform/backend/sdl/audio/SdlAudio.h"
#include "platform/backend/sdl/window/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/WeaponCarrier.h"

namespace {

constexpr auto kFrame = std::chrono::microseconds(16667);
// Root-mean-square level, as a share of full scale, above which a stretch counts as heard.
constexpr double kHeard = 0.01;
// Below this it counts as silence (the mixer's own output with nothing playing is exactly zero).
constexpr double kSilent = 0.002;

class SoundHeard : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = std::string(EMBER_SDL_CAPTURE_DIR) + "/heard.raw";
        std::filesystem::remove(file_);
        // The disk driver is chosen here, whatever the runner set for the other screen tests.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
        engine::sdl::SdlBackendOptions options;
        options.window.vsync = false;
        options.scripted = true;
        std::string error;
        auto backend = engine::sdl::SdlBackend::Create(options, error);
        ASSERT_NE(backend, nullptr) << error;
        if (!backend->mixer().Available()) GTEST_SKIP() << "this SDL has no disk audio driver";
        mixer_ = &backend->mixer();
        CommandLine command;
        command.dataDir = std::string(EMBER_SDL_CAPTURE_DIR) + "/heard-data";
        std::filesystem::create_directories(command.dataDir);
        engine_ = std::make_unique<engine::Engine>(std::move(backend), engine::EngineOptions{.dataPath = command.dataDir});
        SetUpGame(*engine_, command);
    }

    void TearDown() override {
        engine_.reset();
        ProfileManager::ResetForNewProcess();
        unsetenv("SDL_DISKAUDIOFILE");
    }

    void Open(const char* scene) {
        ASSERT_TRUE(engine_->Scenes().SwitchNow(scene));
        RunFor(0.1);
    }

    // Runs the game in real time (the disk driver writes at the pace a speaker would play) and returns
    // the level of what the mixer wrote meanwhile.
    double RunFor(double seconds) {
        const auto from = FileBytes();
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine_->Frame();
            std::this_thread::sleep_until(start + kFrame);
        }
        return LevelBetween(from, FileBytes());
    }

    // Plays one moment of the game and returns the level of the moments that follow it.
    template <class Moment>
    double LevelAfter(Moment&& moment) {
        RunFor(0.5);
        moment();
        return RunFor(0.3);
    }

    std::uintmax_t FileBytes() const {
        std::error_code error;
        const auto size = std::filesystem::file_size(file_, error);
        return error ? 0 : size;
    }

    // Interleaved signed 16-bit stereo, as the mixer opens the device.
    std::vector<int16_t> SamplesBetween(std::uintmax_t from, std::uintmax_t to) const {
        if (to <= from) return {};
        std::ifstream in(file_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<int16_t> samples((to - from) / sizeof(int16_t));
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(int16_t)));
        return samples;
    }

    // The level of every `step`-th sample from `first` on: both channels, or the left or right alone.
    static double Level(const std::vector<int16_t>& samples, size_t first = 0, size_t step = 1) {
        double energy = 0;
        size_t count = 0;
        for (size_t i = first; i < samples.size(); i += step, ++count) energy += static_cast<double>(samples[i]) * samples[i];
        return count == 0 ? 0 : std::sqrt(energy / static_cast<double>(count)) / 32768.0;
    }

    double LevelBetween(std::uintmax_t from, std::uintmax_t to) const { return Level(SamplesBetween(from, to)); }

    fpskit::WeaponCarrier& Carrier() const { return *Scene().FindObjectOfType<fpskit::WeaponCarrier>(); }
    engine::Scene& Scene() const { return *engine_->Scenes().activeScene(); }

    // The level with play going on: the briefing's freeze lifted and the pistol loaded.
    void IntoPlay() {
        Open("Game");
        engine::Time::timeScale(1);
        RunFor(fpskit::WeaponCarrier::kReloadSeconds + 0.3);
        ASSERT_GT(Carrier().CurrentWeapon()->LoadedBullets(), 0);
    }

    // Fires at the sky, so the shot's own sound is all there is.
    void FireUpwards() {
        Scene().FindObjectOfType<fpskit::PlayerCharacter>()->Look(0, -80);
        ASSERT_TRUE(Carrier().Fire());
    }

    // The menu music is made on a worker while the menu already shows, and starts once it is ready: on a
    // slow build (the sanitized one) that can take longer than the moment listened to.
    void UntilTheMusicIsMade() {
        constexpr int kMostWaits = 100;
        for (int i = 0; i < kMostWaits && !mixer_->Bank().Ready(engine::sdl::SoundId::MenuMusic); ++i) RunFor(0.1);
    }

    std::string file_;
    const engine::sdl::SdlAudio* mixer_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SoundHeard, MusicShotsHitsReloadsAndEnemyShotsFromTheirSideReachTheSpeakersAndTheSwitchSilencesOnlyEffects) {
    Open("Menu");
    UntilTheMusicIsMade();
    EXPECT_GT(RunFor(0.6), kHeard) << "the menu music plays";

    IntoPlay();
    const double quiet = RunFor(0.5);
    EXPECT_GT(LevelAfter([&] { FireUpwards(); }), std::max(kHeard, quiet * 4)) << "a shot is heard";
    EXPECT_GT(LevelAfter([&] { ASSERT_TRUE(Carrier().Reload()); }), std::max(kHeard, quiet * 4)) << "a reload is heard";
    EXPECT_GT(LevelAfter([&] {
        fpskit::ShotHit hit;
        hit.enemy = Scene().FindObjectOfType<fpskit::EnemyAI>(true);
        ASSERT_TRUE(hit.enemy);
        Scene().FindObjectOfType<HitFeedback>(true)->ShowHit(hit);
    }), std::max(kHeard, quiet * 4)) << "a hit's tick is heard";

    // An enemy firing from the player's right is heard on the right.
    fpskit::EnemyAI& enemy = *Scene().FindObjectOfType<fpskit::EnemyAI>(true);
    const engine::Transform& eyes = Scene().FindObjectOfType<fpskit::PlayerCharacter>()->Eyes();
    enemy.gameObject().SetActive(true);
    enemy.enabled(false);
    enemy.transform().position(eyes.position() + eyes.right() * 8.0f);
    RunFor(0.5);
    const auto from = FileBytes();
    enemy.GetComponent<engine::AudioSource>()->PlayOneShot("shot_rifle");
    RunFor(0.3);
    const std::vector<int16_t> shot = SamplesBetween(from, FileBytes());
    EXPECT_GT(Level(shot, 1, 2), Level(shot, 0, 2) * 2) << "right channel " << Level(shot, 1, 2) << ", left " << Level(shot, 0, 2);

    // Sound effects off, as the settings switch leaves them.
    ProfileManager::init();
    ProfileManager::setttings->SoundIsOn(false);
    Open("Menu");
    EXPECT_GT(RunFor(0.6), kHeard) << "the music plays on with the effects off";
    IntoPlay();
    RunFor(0.3);
    EXPECT_LT(LevelAfter([&] { FireUpwards(); }), kSilent) << "a shot is silent with the effects off";
}

}  // namespace
