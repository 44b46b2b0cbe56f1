// The autoplay bot: plays missions through the real scenes, pressing the real buttons and steering the
// player only through the kit's input (movement and look axes, fire and reload buttons).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/GameSetup.h"
#include "app/ScriptDriver.h"
#include "data/ProfileManager.h"
#include "data/UserProfile.h"
#include "level/GameController.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/EnemyDirector.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/WeaponCarrier.h"
#include "platform/engine/ui/Graphic.h"
#include "store/SupplyTab.h"

namespace {

constexpr int kFramesPerSecond = 60;
// A mission that has not ended after this much play is a failure of the run.
constexpr int kMissionFrameLimit = 12 * 60 * kFramesPerSecond;
constexpr float kLookStepDegrees = 9.0f;
constexpr float kAimToleranceDegrees = 2.5f;
constexpr float kKeepDistance = 12.0f;
constexpr float kHealBelow = 90.0f;
constexpr int kPressEveryFrames = 20;
constexpr int kLoadFrameLimit = 30 * kFramesPerSecond;
// Some shots go for the head, as a player's do.
constexpr int kHeadAimPercent = 40;
constexpr float kHeadHeight = 1.62f, kBodyHeight = 1.2f;
// Between missions the bot restocks in the store when the weapon in hand runs below this much
// ammunition or the health kits below this many.
constexpr int32_t kRestockAmmoBelow = 150;
constexpr int32_t kKitsWanted = 2;
// Presses at the most per purchase row in the store, and steps through the weapons tab.
constexpr int kMostPurchases = 8;
constexpr int kMostWeaponSteps = WeaponProfile::Count;

struct MissionResult {
    int32_t mission = 0;
    bool won = false;
    int32_t kills = 0, headShots = 0;
    float seconds = 0;
    int32_t cash = 0, gold = 0, stars = 0;
};

float AngleDifference(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }

class Bot {
public:
    explicit Bot(ScriptDriver& driver) : driver_(driver) {}

    // Presses a control bound to or named by the word when one is on screen; false when none is.
    bool Press(const std::string& word) {
        try {
            driver_.PressControl(driver_.FindControl(word), word);
            return true;
        } catch (const ExpectFailure& error) {
            lastRefusal = error.what();
            return false;
        }
    }

    std::string lastRefusal;

    bool Active(const std::string& name) const { return !driver_.FindObjects(name, true).empty(); }

    // Steers the player for one frame: pick the nearest soldier, turn to it, shoot when on target.
    void Drive() {
        engine::InputState& input = driver_.engine().CurrentInput();
        input.axes.clear();
        input.buttonsHeld.clear();
        input.buttonsDown.clear();
        engine::Scene* scene = driver_.engine().Scenes().activeScene();
        auto* player = scene ? scene->FindObjectOfType<fpskit::PlayerCharacter>() : nullptr;
        auto* carrier = scene ? scene->FindObjectOfType<fpskit::WeaponCarrier>() : nullptr;
        if (!player || !carrier || player->IsDead()) return;

        if (player->HitPoints() < kHealBelow && ++healClock_ % kPressEveryFrames == 0) Press("USEHEALTH");
        // The field shop's boxes open when the bot runs dry or is badly hurt with no kit: buy there.
        if (Active("buyAmmo") && ++fieldShopClock_ % kPressEveryFrames == 0) Press("BUYAMMO");
        if (Active("buyHealth") && ++fieldShopClock_ % kPressEveryFrames == 1) Press("BUYHEALTH");
        fpskit::Weapon& weapon = *carrier->CurrentWeapon();
        if (weapon.UsesAmmo() && weapon.LoadedBullets() < 1 && weapon.ReserveAmmo() > 0 && !weapon.IsReloading()) {
            input.buttonsDown.insert("Reload");
        }
        if (weapon.UsesAmmo() && weapon.LoadedBullets() + weapon.ReserveAmmo() < 1 && ++switchClock_ % kPressEveryFrames == 0) {
            input.buttonsDown.insert("NextWeapon");
        }

        const engine::Vec3 eye = player->Eyes().position();
        fpskit::EnemyAI* target = nullptr;
        float best = 1e9f;
        bool visible = false;
        for (fpskit::EnemyAI* enemy : scene->FindObjectsOfType<fpskit::EnemyAI>(true)) {
            if (enemy->IsDead()) continue;
            const float distance = glm::distance(enemy->transform().position(), player->transform().position());
            const bool live = enemy->gameObject().activeInHierarchy();
            const bool seen = live && Visible(*scene, eye, *enemy, player->gameObject());
            // Soldiers in sight first, then awake ones, then the sleepers the generators will wake.
            const float score = distance + (seen ? 0.0f : 200.0f) + (live ? 0.0f : 400.0f);
            if (score < best) {
                best = score;
                target = enemy;
                visible = seen;
            }
        }
        if (!target) return;
        if (target != aimedAt_) {
            aimedAt_ = target;
            aimHead_ = engine::Random::Range(0, 100) < kHeadAimPercent;
        }
        const engine::Vec3 aimPoint = target->transform().position() + engine::Vec3(0, aimHead_ ? kHeadHeight : kBodyHeight, 0);
        const engine::Vec3 to = aimPoint - eye;
        const float flat = std::sqrt(to.x * to.x + to.z * to.z);
        const float wantYaw = glm::degrees(std::atan2(to.x, to.z));
        const float wantPitch = -glm::degrees(std::atan2(to.y, std::max(flat, 1e-3f)));
        const float yawError = AngleDifference(player->Yaw(), wantYaw);
        const float pitchError = visible ? wantPitch - player->Pitch() : -player->Pitch();
        input.axes["Mouse X"] = std::clamp(yawError, -kLookStepDegrees, kLookStepDegrees);
        input.axes["Mouse Y"] = -std::clamp(pitchError, -kLookStepDegrees, kLookStepDegrees);
        if (visible && std::abs(yawError) < kAimToleranceDegrees && std::abs(pitchError) < kAimToleranceDegrees) {
            input.buttonsHeld.insert("Fire");
        }
        // Walk up to soldiers out of sight or far off; sidestep now and then so nothing walls the bot in.
        const float distance = glm::distance(target->transform().position(), player->transform().position());
        if ((!visible || distance > kKeepDistance) && std::abs(yawError) < 45) {
            input.axes["Vertical"] = 1;
            const engine::Vec3 moved = player->transform().position();
            if (glm::distance(moved, lastPosition_) < 0.01f) ++stuckFrames_;
            else stuckFrames_ = 0;
            lastPosition_ = moved;
            if (stuckFrames_ > 30) input.axes["Horizontal"] = (stuckFrames_ / 90) % 2 == 0 ? 1.0f : -1.0f;
            if (stuckFrames_ > 60 && stuckFrames_ % 45 == 0) input.buttonsDown.insert("Jump");
        }
    }

    // Whether the save calls for a trip to the store: low on ammunition or kits, and able to pay.
    static bool WantsSupplies() {
        const UserProfile& profile = *ProfileManager::userProfile;
        const int32_t weapon = profile.SelectedWeapon();
        if (!WeaponProfile::IsCatalogueId(weapon)) return false;
        const WeaponProfile& record = profile.WeaponProfile()[weapon];
        const bool ammo = record.Ammo() < kRestockAmmoBelow && record.AmmoPrice() > 0 && profile.Cash() >= record.AmmoPrice();
        const bool kits = profile.Health() < kKitsWanted && profile.Cash() >= SupplyTab::kHealthKitPrice;
        return ammo || kits;
    }

    // In the store, with its own buttons: the weapon in hand's ammunition, then health kits.
    void Shop() {
        ProfileManager::init();
        UserProfile& profile = *ProfileManager::userProfile;
        const int32_t weapon = profile.SelectedWeapon();
        if (WeaponProfile::IsCatalogueId(weapon)) {
            const std::string name(WeaponProfile::WeaponNames[static_cast<size_t>(weapon)]);
            for (int step = 0; step < kMostWeaponSteps && ShownWeapon() != name; ++step) Press("NEXT");
            const WeaponProfile& record = profile.WeaponProfile()[weapon];
            for (int i = 0; i < kMostPurchases && ShownWeapon() == name && record.Ammo() < kRestockAmmoBelow * 2 &&
                            profile.Cash() >= record.AmmoPrice() + SupplyTab::kHealthKitPrice;
                 ++i) {
                Press("ADD");
            }
        }
        Press("3");
        for (int i = 0; i < kMostPurchases && profile.Health() < kKitsWanted && profile.Cash() >= SupplyTab::kHealthKitPrice; ++i) {
            Press("ADD");
        }
    }

    void ReleaseInput() {
        engine::InputState& input = driver_.engine().CurrentInput();
        input.axes.clear();
        input.buttonsHeld.clear();
        input.buttonsDown.clear();
    }

private:
    static bool Visible(engine::Scene& scene, engine::Vec3 eye, fpskit::EnemyAI& enemy, const engine::GameObject& self) {
        const engine::Vec3 aim = enemy.transform().position() + engine::Vec3(0, 1.2f, 0);
        engine::RaycastHit hit;
        engine::RaycastOptions options;
        options.maxDistance = glm::distance(aim, eye) + 1;
        options.ignore = &self;
        if (!scene.System<engine::PhysicsWorld>().Raycast(eye, aim - eye, hit, options)) return false;
        return hit.gameObject && hit.gameObject->GetComponentInParent<fpskit::EnemyAI>() == &enemy;
    }

    std::string ShownWeapon() const {
        const auto found = driver_.FindObjects("WeaponsTab/TxtName", true);
        const auto* text = found.empty() ? nullptr : found.front()->GetComponent<engine::Text>();
        return text ? text->text : std::string();
    }

    ScriptDriver& driver_;
    fpskit::EnemyAI* aimedAt_ = nullptr;
    bool aimHead_ = false;
    int fieldShopClock_ = 0;
    int healClock_ = 0;
    int switchClock_ = 0;
    int stuckFrames_ = 0;
    engine::Vec3 lastPosition_{0};
};

// Plays one mission from wherever the game stands to its result screen and past it.
bool PlayMission(ScriptDriver& driver, Bot& bot, MissionResult& result) {
    ProfileManager::init();
    UserProfile& profile = *ProfileManager::userProfile;
    result.mission = profile.SelectedMission();
    const int32_t cash = profile.Cash(), gold = profile.Gold(), stars = profile.Star();
    bool ended = false;
    for (int frame = 0; frame < kMissionFrameLimit; ++frame) {
        // A full-screen ad takes every press: close it the way a player does.
        if (ads::AdService::Instance().OnScreen().card) {
            bot.ReleaseInput();
            try {
                driver.RunLine("ad finish skipped");
            } catch (const std::exception&) {
                driver.RunFrames(1);
            }
            continue;
        }
        const std::string scene = driver.engine().Scenes().activeSceneName();
        if (scene == "Menu" || scene == "Store") {
            bot.ReleaseInput();
            if (frame % kPressEveryFrames == 0) bot.Press("PLAY");
        } else if (scene == "Game") {
            GameController* controller = GameController::Instance.get();
            if (!ended && bot.Active("DisplayNextSentence")) {
                bot.ReleaseInput();
                // Reads each sentence for a moment, then goes on.
                if (frame % (kPressEveryFrames * 3) == 0) bot.Press("DisplayNextSentence");
            } else if (controller && (bot.Active("CompleteWindow") || bot.Active("FailedWindow"))) {
                bot.ReleaseInput();
                result.won = bot.Active("CompleteWindow");
                result.kills = controller->enemyKilled;
                result.headShots = controller->headShots;
                result.seconds = controller->timer;
                driver.RunFrames(kFramesPerSecond);
                result.cash = profile.Cash() - cash;
                result.gold = profile.Gold() - gold;
                result.stars = profile.Star() - stars;
                // Low on supplies: through the store, where PLAY starts the next level.
                const std::string word = Bot::WantsSupplies() ? "STORE" : (result.won ? "NEXT" : "RESTART");
                bool shopped = false;
                // The next mission begins once this level's controller is gone and another one runs; a weak
                // reference tells them apart even when the new one is built at the old one's address.
                const engine::Ref<GameController> finished = GameController::Instance;
                // Ads in the way are closed first.
                const bool next = driver.RunUntil([&] {
                    const std::string now = driver.engine().Scenes().activeSceneName();
                    if (ads::AdService::Instance().OnScreen().card) {
                        try {
                            driver.RunLine("ad finish skipped");
                        } catch (const std::exception&) {
                        }
                    } else if (now == "Store") {
                        if (!shopped) bot.Shop();
                        shopped = true;
                        bot.Press("PLAY");
                    } else if (bot.Active(word + "Button")) {
                        bot.Press(word);
                    }
                    return !finished && GameController::Instance;
                }, kLoadFrameLimit);
                if (!next) std::fprintf(stderr, "autoplay: the next level did not start (%s)\n", bot.lastRefusal.c_str());
                return next;
            } else {
                if (controller && controller->GameState != GameStates::PLAYING) ended = true;
                bot.Drive();
            }
        } else {
            bot.ReleaseInput();
        }
        driver.RunFrames(1);
        if (driver.engine().quitRequested()) return false;
    }
    return false;
}

}  // namespace

int RunAutoplay(const CommandLine& options, const MissionObserver& afterMission) {
    if (options.autoplayMissions < 1) {
        std::fprintf(stderr, "emberfront: --autoplay needs a number of missions of at least 1\n");
        return 2;
    }
    CommandLine run = options;
    run.headless = true;
    ScriptDriver driver(run);
    try {
        driver.RunLine("start");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "emberfront: the game did not start: %s\n", error.what());
        return 1;
    }
    engine::Random::InitState(options.seed);
    Bot bot(driver);
    int won = 0, ended = 0, kills = 0, headShots = 0;
    for (int i = 0; i < options.autoplayMissions; ++i) {
        MissionResult result;
        const bool done = PlayMission(driver, bot, result);
        if (!done) {
            std::printf("mission %d  result unfinished\n", result.mission);
            break;
        }
        ++ended;
        won += result.won ? 1 : 0;
        kills += result.kills;
        headShots += result.headShots;
        std::printf("mission %d  result %s  kills %d  head shots %d  seconds %.1f  cash %d  gold %d  stars %d\n", result.mission,
                    result.won ? "won" : "lost", result.kills, result.headShots, result.seconds, result.cash, result.gold, result.stars);
        if (afterMission) afterMission(ended);
    }
    std::printf("summary: %d of %d missions ended, %d won, %d lost, %d kills, %d head shots\n", ended, options.autoplayMissions, won,
                ended - won, kills, headShots);
    std::fflush(stdout);
    return ended == options.autoplayMissions ? 0 : 1;
}
