// A mission played in the real window with a pad and with a finger: SDL's virtual joystick stands in
// for the pad and touch events go into SDL's own event queue, so both take the path a device's events
// take. Each run goes from the briefing into live play, moves, looks, fires and kills a soldier.
#include <SDL.h>
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "data/ProfileManager.h"
#include "data/UserProfile.h"
#include "level/GameController.h"
#include "platform/ads/AdService.h"
#include "platform/backend/sdl/window/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ModalWindow.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/fpskit/BodyPart.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponCarrier.h"

namespace device_input {

constexpr double kFightSeconds = 90.0;
constexpr double kStepSeconds = 0.4;
constexpr float kAxisFull = 32767.0f;
// Aim errors beyond this many degrees turn the view at full speed.
constexpr float kFullTurnDegrees = 20.0f;
// A drag moves at most this many pixels a frame, as a quick thumb does.
constexpr float kLongestDragPixels = 40.0f;
// Within this many degrees of the target the player walks towards it.
constexpr float kOnTargetDegrees = 3.0f;

float Degrees(float radians) { return radians * 180.0f / glm::pi<float>(); }

// How far the view must turn, in the kit's own terms: yaw to the right, pitch downwards, in degrees.
glm::vec2 AimError(const fpskit::PlayerCharacter& player, engine::Vec3 target) {
    const engine::Transform& eyes = player.Eyes();
    const engine::Vec3 forward = eyes.forward();
    const engine::Vec3 to = target - eyes.position();
    float yaw = Degrees(std::atan2(to.x, to.z)) - Degrees(std::atan2(forward.x, forward.z));
    while (yaw > 180) yaw -= 360;
    while (yaw < -180) yaw += 360;
    const float pitchNow = -Degrees(std::atan2(forward.y, glm::length(glm::vec2(forward.x, forward.z))));
    const float pitchWanted = -Degrees(std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))));
    return {yaw, pitchWanted - pitchNow};
}

class DeviceInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The aiming test's line for every sighted soldier would drown the test's own report.
        engine::Log::EchoToStderr(false);
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        engine::sdl::SdlBackendOptions options;
        options.window.vsync = false;
        std::string error;
        auto backend = engine::sdl::SdlBackend::Create(options, error);
        ASSERT_NE(backend, nullptr) << error;
        backend_ = backend.get();
        CommandLine command;
        command.dataDir = std::string(EMBER_LIVE_CAPTURE_DIR) + "/devices";
        std::filesystem::create_directories(command.dataDir);
        engine_ = std::make_unique<engine::Engine>(std::move(backend), engine::EngineOptions{.dataPath = command.dataDir});
        SetUpGame(*engine_, command);
        ASSERT_TRUE(engine_->Scenes().SwitchNow("Game"));
        Run(0.5);
        ASSERT_TRUE(Scene().Find("dialogueBox")) << "the level opened without its briefing";
    }

    void TearDown() override {
        engine_.reset();
        engine::Log::EchoToStderr(true);
    }

    engine::Scene& Scene() { return *engine_->Scenes().activeScene(); }
    glm::vec2 WindowSize() const { return {backend_->ScreenWidth(), backend_->ScreenHeight()}; }

    // At least one frame, however long the machine keeps the test waiting: a press held for no frame at
    // all would never reach the game.
    void Run(double seconds, const std::function<void()>& eachFrame = {}) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            if (eachFrame) eachFrame();
            engine_->Frame();
        } while (std::chrono::steady_clock::now() < until);
    }

    bool RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& eachFrame = {}) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            if (eachFrame) eachFrame();
            engine_->Frame();
        }
        return true;
    }

    std::optional<engine::Vec2> CentreOf(const char* name) {
        const engine::GameObject* object = Scene().Find(name);
        if (!object) return std::nullopt;
        return object->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }

    std::optional<ads::CardView> CardUp() const { return engine_->Service<ads::AdService>().OnScreen().card; }

    bool InLivePlay() {
        return !engine::ModalWindow::AnyOpen(Scene()) && !engine_->Service<ads::AdService>().OnScreen().card.has_value();
    }

    fpskit::PlayerCharacter& Player() { return *Scene().FindObjectOfType<fpskit::PlayerCharacter>(); }

    int Kills() const { return GameController::Instance ? GameController::Instance->enemyKilled : 0; }

    // The nearest soldier standing, aimed at its body rather than its head.
    std::optional<engine::Vec3> NearestSoldier() {
        std::optional<engine::Vec3> best;
        float bestDistance = 1e9f;
        const engine::Vec3 eyes = Player().Eyes().position();
        for (fpskit::EnemyAI* enemy : Scene().FindObjectsOfType<fpskit::EnemyAI>()) {
            if (enemy->IsDead()) continue;
            for (fpskit::BodyPart* part : enemy->gameObject().GetComponentsInChildren<fpskit::BodyPart>()) {
                if (part->IsHead()) continue;
                const engine::Vec3 at = part->transform().position();
                const float distance = glm::length(at - eyes);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = at;
                }
                break;
            }
        }
        return best;
    }

    engine::sdl::SdlBackend* backend_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

class Pad {
public:
    Pad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~Pad() {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }
    Pad(const Pad&) = delete;
    Pad& operator=(const Pad&) = delete;

    bool Ready() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    // A stick or trigger, -1..1 (triggers 0..1).
    void Axis(SDL_GameControllerAxis axis, float value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * kAxisFull));
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// A stick value that, past the game's dead zone, asks for this share of full speed.
float StickFor(float share) {
    share = std::clamp(share, -1.0f, 1.0f);
    if (std::abs(share) < 0.02f) return 0.0f;
    constexpr float kDeadZone = 0.2f;
    return std::copysign(kDeadZone + (1.0f - kDeadZone) * std::abs(share), share);
}

class PadInput : public DeviceInput {
protected:
    void Press(SDL_GameControllerButton button) {
        pad->Button(button, true);
        Run(0.1);
        pad->Button(button, false);
        Run(kStepSeconds);
    }

    // A goes through the briefing; B, the back key, closes the interstitial once the card offers its close.
    void PassBriefing() {
        // The pad comes in with its first press held, as a browser shows a pad only once a button is
        // pressed; that press goes on in the briefing like the two after it.
        // SDL keeps a pad's events from a program none of whose windows has the focus; with no window
        // manager, the focus can stay on none after the test before closed its window, where a player would
        // have clicked the game's window. The pad's events are taken all the same, as they come.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        pad.emplace();
        ASSERT_TRUE(pad->Ready()) << SDL_GetError();
        pad->Button(SDL_CONTROLLER_BUTTON_A, true);
        Run(0.1);
        pad->Button(SDL_CONTROLLER_BUTTON_A, false);
        Run(kStepSeconds);
        for (int sentence = 1; sentence < 3; ++sentence) Press(SDL_CONTROLLER_BUTTON_A);
        EXPECT_FALSE(Scene().Find("dialogueBox")) << "A did not go through the briefing";
        int frame = 0;
        ASSERT_TRUE(RunUntil([&] { return !CardUp(); }, 10.0, [&] {
            ++frame;
            pad->Button(SDL_CONTROLLER_BUTTON_B, (frame / 10) % 2 == 1 && CardUp().has_value());
        }));
        pad->Button(SDL_CONTROLLER_BUTTON_B, false);
        Run(0.3);
        ASSERT_TRUE(InLivePlay()) << "a window is still up after the briefing";
        EXPECT_FALSE(Scene().Find("PausedWindow"));
    }

    std::optional<Pad> pad;
};

TEST_F(PadInput, APadGoesThroughTheBriefingMovesAimsAndKills) {
    ASSERT_NO_FATAL_FAILURE(PassBriefing());

    // The left stick walks.
    const engine::Vec3 start = Player().transform().position();
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
    Run(0.8);
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    EXPECT_GT(glm::length(Player().transform().position() - start), 1.0f) << "the left stick did not move the player";

    // The right stick turns the view onto the nearest soldier; the right trigger fires.
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    const bool killed = RunUntil([&] { return Kills() > 0; }, kFightSeconds, [&] {
        const auto target = NearestSoldier();
        const glm::vec2 error = target ? AimError(Player(), *target) : glm::vec2(kFullTurnDegrees, 0);
        pad->Axis(SDL_CONTROLLER_AXIS_RIGHTX, StickFor(error.x / kFullTurnDegrees));
        pad->Axis(SDL_CONTROLLER_AXIS_RIGHTY, StickFor(error.y / kFullTurnDegrees));
        // On target, walk in: the sights reach further than a pistol.
        pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, glm::length(error) < kOnTargetDegrees ? -0.6f : 0.0f);
    });
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    EXPECT_TRUE(killed) << "no soldier fell to the pad's shots";
}

// The D-pad's left and right arms buy from the field shop while its boxes are up.
TEST_F(PadInput, TheDPadBuysAmmunitionAndAKitFromTheFieldShop) {
    ASSERT_NO_FATAL_FAILURE(PassBriefing());
    ProfileManager::init();
    UserProfile& profile = *ProfileManager::userProfile;
    profile.Cash(1000);
    fpskit::Weapon* weapon = Scene().FindObjectOfType<fpskit::WeaponCarrier>()->CurrentWeapon();
    ASSERT_NE(weapon, nullptr);
    weapon->ReserveAmmo(0);
    Run(0.2);
    const engine::GameObject* ammoBox = Scene().Find("buyAmmo");
    ASSERT_TRUE(ammoBox && ammoBox->activeInHierarchy()) << "no ammunition box with the rounds gone";
    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_GT(weapon->ReserveAmmo(), 0) << "D-pad left bought no rounds";
    EXPECT_LT(profile.Cash(), 1000);

    Player().Damage(160);
    Run(0.2);
    const engine::GameObject* kitBox = Scene().Find("buyHealth");
    ASSERT_TRUE(kitBox && kitBox->activeInHierarchy()) << "no kit box when hurt without kits";
    const int32_t kits = profile.Health();
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(profile.Health(), kits + 1) << "D-pad right bought no kit";
}

class Finger {
public:
    Finger(SDL_FingerID id, glm::vec2 windowSize) : id_(id), size_(windowSize) {}

    void Down(glm::vec2 at) { Push(SDL_FINGERDOWN, at, glm::vec2(0)); }
    void MoveTo(glm::vec2 at) { Push(SDL_FINGERMOTION, at, at - at_); }
    void Up() { Push(SDL_FINGERUP, at_, glm::vec2(0)); }
    glm::vec2 At() const { return at_; }

private:
    void Push(Uint32 type, glm::vec2 at, glm::vec2 delta) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = id_;
        event.tfinger.x = at.x / size_.x;
        event.tfinger.y = at.y / size_.y;
        event.tfinger.dx = delta.x / size_.x;
        event.tfinger.dy = delta.y / size_.y;
        event.tfinger.pressure = 1.0f;
        SDL_PushEvent(&event);
        at_ = at;
    }

    SDL_FingerID id_;
    glm::vec2 size_;
    glm::vec2 at_{0};
};

TEST_F(DeviceInput, AFingerGoesThroughTheBriefingMovesLooksAndFiresTheHudButton) {
    const glm::vec2 size = WindowSize();
    Finger tap(1, size);
    const auto tapAt = [&](glm::vec2 at) {
        tap.Down(at);
        Run(0.1);
        tap.Up();
        Run(kStepSeconds);
    };
    for (int sentence = 0; sentence < 3; ++sentence) {
        const auto next = CentreOf("DisplayNextSentence");
        ASSERT_TRUE(next) << "the briefing's CONTINUE went away early";
        tapAt(*next);
    }
    EXPECT_FALSE(Scene().Find("dialogueBox")) << "taps on CONTINUE did not go through the briefing";
    ASSERT_TRUE(RunUntil([&] {
        const auto card = CardUp();
        if (card && card->closeOffered) tapAt(glm::vec2(card->closeRect.Center()) * engine::Canvas::ScaleFactor());
        return !CardUp();
    }, 10.0));
    Run(0.3);
    ASSERT_TRUE(InLivePlay()) << "a window is still up after the briefing";

    // The stick on the left half walks.
    Finger stick(2, size);
    const engine::Vec3 start = Player().transform().position();
    const glm::vec2 stickAt{size.x * 0.15f, size.y * 0.6f};
    stick.Down(stickAt);
    Run(0.05);
    stick.MoveTo(stickAt - glm::vec2(0, 80));
    Run(0.8);
    stick.Up();
    Run(0.1);
    EXPECT_GT(glm::length(Player().transform().position() - start), 1.0f) << "the touch stick did not move the player";

    // One finger drags on the right half to aim while another holds the FIRE button.
    const auto fire = CentreOf("FireButton");
    ASSERT_TRUE(fire);
    Finger trigger(3, size);
    trigger.Down(*fire);
    Finger look(4, size);
    const glm::vec2 lookHome{size.x * 0.6f, size.y * 0.35f};
    look.Down(lookHome);
    stick.Down(stickAt);
    const bool killed = RunUntil([&] { return Kills() > 0; }, kFightSeconds, [&] {
        const auto target = NearestSoldier();
        // On target, the stick walks in: the sights reach further than a pistol.
        const bool onTarget = target && glm::length(AimError(Player(), *target)) < kOnTargetDegrees;
        stick.MoveTo(stickAt - glm::vec2(0, onTarget ? 60.0f : 0.0f));
        // Touch look turns a quarter degree per pixel of drag.
        glm::vec2 drag = (target ? AimError(Player(), *target) : glm::vec2(kFullTurnDegrees, 0)) * 4.0f * 0.5f;
        drag = glm::clamp(drag, glm::vec2(-kLongestDragPixels), glm::vec2(kLongestDragPixels));
        if (glm::length(drag) < 0.5f) return;
        // A thumb that reaches the screen's edge lifts and starts again from the middle.
        if (look.At().x + drag.x < size.x * 0.45f || look.At().x + drag.x > size.x * 0.95f || look.At().y + drag.y < size.y * 0.1f ||
            look.At().y + drag.y > size.y * 0.6f) {
            look.Up();
            look.Down(lookHome);
            return;
        }
        look.MoveTo(look.At() + drag);
    });
    look.Up();
    stick.Up();
    trigger.Up();
    Run(0.1);
    EXPECT_TRUE(killed) << "no soldier fell to the touch controls' shots";
}

}  // namespace device_input
