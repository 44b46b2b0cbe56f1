// A headless engine with a fresh in-memory save and a small level: a controller, its windows,
// ten start points and a bare player object.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "data/ProfileManager.h"
#include "level/GameController.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Time.h"

// Gives each test a clean process state and a small level to play in. The constructor swaps in an
// empty in-memory save and resets the profile, and the destructor resets it again, so no test sees
// another's record. A test first writes what it needs through Profile(), then calls LoadLevel, and
// only then uses Controller().
class LevelFixture : public EngineFixture {
protected:
    // The store is replaced before the profile is reset, so a record built afterwards works on the
    // new store. The time scale is static and some tests leave it at 0, hence the return to 1.
    LevelFixture() {
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
        engine::Time::timeScale(1);
    }
    ~LevelFixture() override { ProfileManager::ResetForNewProcess(); }

    UserProfile& Profile() {
        ProfileManager::init();
        return *ProfileManager::userProfile;
    }

    // Builds the small level; `extra` adds more content before the scene's components wake.
    engine::Scene& LoadLevel(std::function<void(engine::Scene&, GameController&)> extra = {}) {
        return LoadScene("Level", [extra](engine::Scene& scene) {
            auto& controller = scene.CreateObject("GameController").AddComponent<GameController>();
            auto window = [&scene](const char* name, bool active) {
                engine::GameObject& object = scene.CreateObject(name);
                object.SetActive(active);
                return &object;
            };
            controller.PlayWindow = window("PlayWindow", false);
            controller.PausedWindow = window("PausedWindow", false);
            controller.CompleteWindow = window("CompleteWindow", false);
            controller.FailedWindow = window("FailedWindow", false);
            controller.LoadingWindow = window("LoadingWindow", false);
            // Starts active, unlike the windows, so a test that finds it hidden knows the level's
            // own code hid it.
            controller.hitmarker = window("hitmarker", true);
            for (int i = 0; i < GameController::StartPointCount; ++i) {
                engine::GameObject& point = scene.CreateObject("PlayerPoint" + std::to_string(i));
                point.transform().position({static_cast<float>(i) * 10, 0, 5});
                controller.playerPoints.emplace_back(&point);
            }
            engine::GameObject& player = scene.CreateObject("Player");
            player.SetActive(false);
            controller.PlayerObj = &player;
            // Runs last, when every reference above is set, so it can replace one; some callers
            // destroy PlayerObj and put a full kit player in its place.
            if (extra) extra(scene, controller);
        });
    }

    // Valid only once LoadLevel has created the controller.
    GameController& Controller() { return *GameController::Instance; }

    // Any object of that name, active or not.
    static engine::GameObject* Named(engine::Scene& scene, const std::string& name) {
        for (const auto& object : scene.objects()) {
            if (object->name() == name) return object.get();
        }
        return nullptr;
    }

    static int LogCount(const std::string& prefix) {
        int count = 0;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test: "No HUD icon for weapon 5" would also count a line about weapon 50.
        for (const auto& line : engine::Log::Lines()) count += line.text.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
};
