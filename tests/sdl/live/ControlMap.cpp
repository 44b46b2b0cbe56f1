/*
 * Runs the game headless inside the test process, lays out each requested scene and keeps the
 * rounded pixel centre of every control it finds. Read does all the work and destroys the engine
 * before returning, so Centre only looks up the finished table. Read also points PlayerPrefs at an
 * in-memory store, which stays in place afterwards.
 */
#include "ControlMap.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "platform/ads/AdCard.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace control_map {

// Long enough for every scene's start-up to lay its widgets out.
constexpr int kSettleFrames = 3;

}  // namespace control_map

ControlMap ControlMap::Read(const std::vector<Place>& places) {
    ControlMap map;
    engine::Log::EchoToStderr(false);
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
    {
        auto backend = std::make_unique<engine::HeadlessBackend>();
        engine::Engine engine(std::move(backend));
        SetUpGame(engine, CommandLine{});
        std::string built;
        for (const Place& place : places) {
            // A scene is built whenever its name differs from the previous place's, so places of
            // one scene belong next to each other: Game, Game, Menu builds twice, Game, Menu, Game
            // three times.
            if (place.scene != built) {
                EXPECT_TRUE(engine.Scenes().SwitchNow(place.scene)) << place.scene;
                for (int i = 0; i < control_map::kSettleFrames; ++i) engine.Frame();
                built = place.scene;
            }
            const engine::Scene* scene = engine.Scenes().activeScene();
            const engine::GameObject* found = nullptr;
            for (const auto& object : scene->objects()) {
                if (engine::MatchesPath(*object, place.path)) {
                    found = object.get();
                    break;
                }
            }
            const auto* rect = found ? found->GetComponent<engine::RectTransform>() : nullptr;
            EXPECT_NE(rect, nullptr) << "no control '" << place.path << "' in " << place.scene;
            if (!rect) continue;
            const engine::Vec2 centre = rect->ScreenRect().Center();
            // The path alone is the key, so a path must not occur in two scenes. Rounding takes
            // 412.6 to 413, where the bare cast would give 412.
            map.centres_[place.path] = glm::ivec2(glm::round(centre));
        }
        // The ad card's controls are drawn by the ad service, in canvas units.
        const float scale = engine::Canvas::ScaleFactor();
        map.centres_[kAdClose] = glm::ivec2(glm::round(glm::vec2(ads::AdCard::CloseRect().Center()) * scale));
        map.centres_[kAdSkip] = glm::ivec2(glm::round(glm::vec2(ads::AdCard::SkipRect().Center()) * scale));
    }
    engine::Log::EchoToStderr(true);
    return map;
}

glm::ivec2 ControlMap::Centre(const std::string& path) const {
    const auto found = centres_.find(path);
    EXPECT_NE(found, centres_.end()) << path << " was not read";
    // EXPECT_NE records the failure but carries on, so the end iterator must not be dereferenced
    // here.
    return found == centres_.end() ? glm::ivec2(0) : found->second;
}
