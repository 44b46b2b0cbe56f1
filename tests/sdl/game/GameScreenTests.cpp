// The real game in its window: every scene is opened, captured through the engine's own capture request and
// the picture checked for what the layout puts there. The PNGs stay in the build folder.
#include "CapturedFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "menus/BackdropFlight.h"
#include "data/ProfileManager.h"
#include "menus/GraphicsQualityProbe.h"
#include "platform/backend/sdl/window/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/GraphicsQuality.h"
#include "platform/engine/render/Renderer.h"
#include "platform/fpskit/EffectPool.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace {

constexpr int kSettleFrames = 90;

struct Region {
    glm::ivec3 mean{0};
    int lightest = 0;
    int darkest = 255 * 3;
};

class GameScreen : public ::testing::Test {
protected:
    void SetUp() override { Boot(false); }

    // scripted: fixed frame steps and no device input, which also leaves out what only a player's device
    // does (the first start's quality probe).
    void Boot(bool showFps, const std::string& dataDir = std::string(EMBER_SDL_CAPTURE_DIR) + "/data", bool scripted = true) {
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        engine::sdl::SdlBackendOptions options;
        options.window.vsync = false;
        options.scripted = scripted;
        std::string error;
        auto backend = engine::sdl::SdlBackend::Create(options, error);
        ASSERT_NE(backend, nullptr) << error;
        backend_ = backend.get();
        CommandLine command;
        command.showFps = showFps;
        command.dataDir = dataDir;
        std::filesystem::create_directories(command.dataDir);
        engine_ = std::make_unique<engine::Engine>(std::move(backend), engine::EngineOptions{.dataPath = command.dataDir});
        SetUpGame(*engine_, command);
    }

    void TearDown() override { engine_.reset(); }

    // Opens the scene, lets it settle, and captures it as <scene>.png through the engine.
    Picture Open(const std::string& scene) {
        EXPECT_TRUE(engine_->Scenes().SwitchNow(scene));
        for (int i = 0; i < kSettleFrames; ++i) engine_->Frame();
        return CaptureAs(scene);
    }

    // Captures the next frame as <name>.png.
    Picture CaptureAs(const std::string& name) {
        return CaptureFrame(*engine_, std::string(EMBER_SDL_CAPTURE_DIR) + "/" + name + ".png");
    }

    engine::GameObject& Object(const std::string& name) const {
        engine::GameObject* object = engine_->Scenes().activeScene()->Find(name);
        if (!object) throw std::runtime_error("no object " + name);
        return *object;
    }

    // The picture inside a widget's rectangle, inset so anti-aliased edges do not count.
    Region RegionOf(const Picture& picture, const engine::GameObject& object, float inset = 3) const {
        const engine::Rect rect = object.GetComponent<engine::RectTransform>()->ScreenRect();
        const float scale = static_cast<float>(picture.width) / static_cast<float>(backend_->ScreenWidth());
        const int x0 = std::max(0, static_cast<int>((rect.x + inset) * scale));
        const int y0 = std::max(0, static_cast<int>((rect.y + inset) * scale));
        const int x1 = std::min(picture.width, static_cast<int>((rect.x + rect.width - inset) * scale));
        const int y1 = std::min(picture.height, static_cast<int>((rect.y + rect.height - inset) * scale));
        Region region;
        glm::ivec3 sum{0};
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::ivec3 c = picture.At(x, y);
                sum += c;
                ++count;
                region.lightest = std::max(region.lightest, c.r + c.g + c.b);
                region.darkest = std::min(region.darkest, c.r + c.g + c.b);
            }
        }
        if (count > 0) region.mean = sum / count;
        return region;
    }

    engine::sdl::SdlBackend* backend_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

int Difference(glm::ivec3 a, glm::ivec3 b) {
    const glm::ivec3 d = glm::abs(a - b);
    return d.r + d.g + d.b;
}

// Distinct colours after dropping the low bits: a flat or nearly flat picture has very few.
size_t DistinctColours(const Picture& picture) {
    std::set<int> colours;
    for (int y = 0; y < picture.height; y += 4) {
        for (int x = 0; x < picture.width; x += 4) {
            const glm::ivec3 c = picture.At(x, y) / 16;
            colours.insert(c.r * 256 + c.g * 16 + c.b);
        }
    }
    return colours.size();
}

TEST_F(GameScreen, EveryScenePaintsAPictureWithDrawCalls) {
    for (const char* scene : {"Menu", "Store", "helicopeter", "Game"}) {
        SCOPED_TRACE(scene);
        const Picture picture = Open(scene);
        EXPECT_GT(DistinctColours(picture), 20u);
        EXPECT_GT(engine_->renderer().LastDrawCalls(), 0);
    }
}

TEST_F(GameScreen, MenuButtonsStandWhereTheLayoutPutsThem) {
    const Picture picture = Open("Menu");
    // The left edge of the menu is bare background.
    const glm::ivec3 background = picture.At(4, picture.height / 2);
    int checked = 0;
    for (engine::Selectable* control : engine_->Scenes().activeScene()->FindObjectsOfType<engine::Selectable>()) {
        for (const char* word : {"PLAY", "STORE", "SETTING", "EXIT"}) {
            if (!control->clickListeners().BoundTo(word)) continue;
            SCOPED_TRACE(word);
            ++checked;
            const Region region = RegionOf(picture, control->gameObject());
            EXPECT_GT(Difference(region.mean, background), 60);
            // Its label is drawn on it.
            EXPECT_GT(region.lightest - region.darkest, 150);
        }
    }
    EXPECT_EQ(checked, 4);
}

TEST_F(GameScreen, LevelHudShowsKillCounterAndHealthBar) {
    const Picture picture = Open("Game");
    const Region kills = RegionOf(picture, Object("TxtEnemy"), 0);
    EXPECT_GT(kills.lightest - kills.darkest, 150) << "no text where the kill counter stands";
    const engine::GameObject& bar = Object("healthBar");
    const engine::Color wanted = bar.GetComponent<engine::Image>()->color;
    const Region health = RegionOf(picture, bar);
    EXPECT_LT(Difference(health.mean, glm::ivec3(glm::vec3(wanted.r, wanted.g, wanted.b) * 255.0f)), 45);
}

// The level's frame-time readout ("16.7 ms (60 fps)") shows in blue on one line at the top-left corner.
TEST_F(GameScreen, FrameTimeReadoutIsBlueInTheTopLeftCorner) {
    TearDown();
    Boot(true);
    const Picture picture = Open("Game");
    const float scale = static_cast<float>(picture.width) / static_cast<float>(backend_->ScreenWidth());
    int blue = 0, right = 0, below = 0;
    for (int y = 0; y < static_cast<int>(60 * scale); ++y) {
        for (int x = 0; x < static_cast<int>(260 * scale); ++x) {
            const glm::ivec3 c = picture.At(x, y);
            if (c.b < 150 || c.r > 90 || c.g > 90) continue;
            ++blue;
            right = std::max(right, x);
            below = std::max(below, y);
        }
    }
    EXPECT_GT(blue, 80) << "no blue readout at the top left";
    // One line of a 20 px font, wider than its 20 px box.
    EXPECT_GT(right, static_cast<int>(100 * scale));
    EXPECT_LT(below, static_cast<int>(32 * scale));
}

TEST_F(GameScreen, TheLoadingWindowHidesTheLevelWhoseCamerasAreThenNotDrawn) {
    Open("Game");
    const int levelDraws = engine_->renderer().LastDrawCalls();
    engine::GameObject* window = nullptr;
    for (engine::Image* image : engine_->Scenes().activeScene()->FindObjectsOfType<engine::Image>(true)) {
        if (image->gameObject().name() == "LoadingWindow") window = &image->gameObject();
    }
    ASSERT_NE(window, nullptr);
    engine::GameObject& loading = *window;
    loading.SetActive(true);
    const Picture picture = CaptureAs("level_loading");
    const int loadingDraws = engine_->renderer().LastDrawCalls();
    EXPECT_LT(loadingDraws + 4, levelDraws) << "the level's passes are skipped under the window";
    const engine::Color wanted = loading.GetComponent<engine::Image>()->color;
    const Region corner = RegionOf(picture, Object("TxtEnemy"), 0);
    EXPECT_LT(Difference(corner.mean, glm::ivec3(glm::vec3(wanted.r, wanted.g, wanted.b) * 255.0f)), 6)
        << "only the window shows where the HUD would be";
    loading.SetActive(false);
    engine_->Frame();
    EXPECT_EQ(engine_->renderer().LastDrawCalls(), levelDraws) << "the level comes back with the window gone";
}

// A first start times the menu with its backdrop drawn as the level draws the world (full resolution,
// every frame, the sun's shadows), stores the quality it picks, and gives the menu its own backdrop back.
TEST_F(GameScreen, TheFirstStartsQualityProbeTimesTheBackdropAsTheLevelDrawsTheWorld) {
    engine_.reset();
    ProfileManager::ResetForNewProcess();
    const std::string firstStart = std::string(EMBER_SDL_CAPTURE_DIR) + "/first-start";
    std::filesystem::remove_all(firstStart);
    Boot(false, firstStart, false);
    ASSERT_TRUE(engine_->Scenes().SwitchNow("Menu"));
    const engine::Camera& camera = *engine::Camera::main();
    const float menuScale = camera.renderScale;
    const int menuFramesPerPicture = camera.framesPerPicture;
    ASSERT_LT(menuScale, 1.0f);
    ASSERT_GT(menuFramesPerPicture, 1);
    ASSERT_FALSE(camera.shadows);
    for (int i = 0; i < GraphicsQualityProbe::kSettleFrames + GraphicsQualityProbe::kFramesBeforeTiming + 1; ++i) engine_->Frame();
    EXPECT_EQ(camera.renderScale, 1.0f);
    EXPECT_EQ(camera.framesPerPicture, 1);
    EXPECT_TRUE(camera.shadows);
    ProfileManager::init();
    EXPECT_FALSE(ProfileManager::setttings->Graphics()) << "chosen before the timing is done";
    for (int i = 0; i < GraphicsQualityProbe::kTimedFrames + 1; ++i) engine_->Frame();
    EXPECT_EQ(camera.renderScale, menuScale);
    EXPECT_EQ(camera.framesPerPicture, menuFramesPerPicture);
    EXPECT_FALSE(camera.shadows);
    ProfileManager::init();
    EXPECT_TRUE(ProfileManager::setttings->Graphics()) << "the choice is stored with the settings";
    engine::GraphicsSettings::Quality(engine::GraphicsSettings::kDefault);
}

// The menu's flight is drawn anew every few frames and shown from its kept picture in between, veil and all;
// the kept picture looks like one drawn that frame, but for its smoothed edges.
TEST_F(GameScreen, TheMenuBackdropIsDrawnEveryFewFramesAndLooksTheSameBetween) {
    ASSERT_TRUE(engine_->Scenes().SwitchNow("Menu"));
    engine::Camera& camera = *engine::Camera::main();
    // As long as a first start's quality probe would take on a player's device.
    const int probeFrames = GraphicsQualityProbe::kSettleFrames + GraphicsQualityProbe::kFramesBeforeTiming +
                            GraphicsQualityProbe::kTimedFrames + 2;
    for (int i = 0; i < probeFrames; ++i) engine_->Frame();
    const int framesPerPicture = camera.framesPerPicture;
    ASSERT_GT(framesPerPicture, 1);
    // The world's surfaces are painted on a worker (slowly in a sanitized build); until they are in, the
    // backdrop is a plain tone. Wait for the first picture of the world.
    // The fewest draws of a few frames: a frame that drew the world must not pass for the plain tone.
    int plainTone = engine_->renderer().LastDrawCalls();
    for (int i = 0; i < framesPerPicture; ++i) {
        engine_->Frame();
        plainTone = std::min(plainTone, engine_->renderer().LastDrawCalls());
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (engine_->renderer().LastDrawCalls() <= plainTone + 4 && std::chrono::steady_clock::now() < giveUp) engine_->Frame();
    std::vector<int> draws;
    for (int i = 0; i < 3 * framesPerPicture; ++i) {
        engine_->Frame();
        draws.push_back(engine_->renderer().LastDrawCalls());
    }
    const int most = *std::max_element(draws.begin(), draws.end());
    const int least = *std::min_element(draws.begin(), draws.end());
    EXPECT_GT(most, least + 4) << "the world's draws come only with a new picture";
    EXPECT_EQ(std::count(draws.begin(), draws.end(), most), 3) << "one new picture in every " << framesPerPicture;

    // Under the settings window the backdrop holds still.
    engine::GameObject* window = nullptr;
    for (engine::Image* image : engine_->Scenes().activeScene()->FindObjectsOfType<engine::Image>(true)) {
        if (image->gameObject().name() == "SettingsWindow") window = &image->gameObject();
    }
    ASSERT_NE(window, nullptr);
    engine::GameObject& settings = *window;
    settings.SetActive(true);
    engine_->Frame();
    std::vector<int> covered;
    for (int i = 0; i < 2 * framesPerPicture; ++i) {
        engine_->Frame();
        covered.push_back(engine_->renderer().LastDrawCalls());
    }
    EXPECT_EQ(*std::max_element(covered.begin(), covered.end()), *std::min_element(covered.begin(), covered.end()))
        << "no frame under the window draws the world";
    settings.SetActive(false);

    // Held still, a kept picture and one drawn every frame show the same.
    camera.gameObject().GetComponent<BackdropFlight>()->enabled(false);
    for (int i = 0; i < 2 * framesPerPicture; ++i) {
        engine_->Frame();
        if (i >= framesPerPicture && engine_->renderer().LastDrawCalls() == most) break;
    }
    camera.framesPerPicture = 1;
    const Picture fresh = CaptureAs("menu_backdrop_fresh");
    camera.framesPerPicture = framesPerPicture;
    engine_->Frame();
    const Picture kept = CaptureAs("menu_backdrop_kept");
    EXPECT_EQ(engine_->renderer().LastDrawCalls(), least);
    // The kept picture is drawn smoothed and the one of every frame is not, so they part along the world's
    // edges; everywhere else they are the same (a veil laid twice would darken every pixel by a fifth).
    size_t apart = 0;
    long long difference = 0;
    const size_t values = std::min(fresh.rgb.size(), kept.rgb.size());
    for (size_t i = 0; i < values; ++i) {
        const int d = std::abs(static_cast<int>(fresh.rgb[i]) - static_cast<int>(kept.rgb[i]));
        apart += d > 2 ? 1 : 0;
        difference += d;
    }
    ASSERT_GT(values, 0u);
    EXPECT_LT(static_cast<double>(apart) / static_cast<double>(values), 0.05) << "the veil laid into the small picture, not over the screen";
    EXPECT_LT(static_cast<double>(difference) / static_cast<double>(values), 1.0);
}

TEST_F(GameScreen, StoreShowsTheCashCounter) {
    const Picture picture = Open("Store");
    const Region cash = RegionOf(picture, Object("TxtCash"), 0);
    EXPECT_GT(cash.lightest - cash.darkest, 150) << "no digits where the cash counter stands";
}

// The same view of the level at high and at low quality: the sun's shadows show at high and cost the
// shadow map's draws; low leaves them out. Then a fire fight in the same view, to look at.
TEST_F(GameScreen, LevelAtHighQualityHasShadowsThatLowLeavesOut) {
    engine::GraphicsSettings::Quality(engine::GraphicsQuality::High);
    Open("Game");
    engine::Scene& scene = *engine_->Scenes().activeScene();
    Object("GoToPlayMode").GetComponent<engine::Button>()->onClick.Invoke();
    // In the yard, looking towards the sun, so the shadows fall towards the player.
    scene.FindObjectOfType<fpskit::PlayerCharacter>()->Teleport({-6, 0.1f, -8}, 142);
    for (int i = 0; i < 10; ++i) engine_->Frame();
    const Picture high = CaptureAs("level_high_quality");
    const int highDraws = engine_->renderer().LastDrawCalls();
    engine::GraphicsSettings::Quality(engine::GraphicsQuality::Low);
    const Picture low = CaptureAs("level_low_quality");
    const int lowDraws = engine_->renderer().LastDrawCalls();
    engine::GraphicsSettings::Quality(engine::GraphicsSettings::kDefault);

    EXPECT_GT(DistinctColours(high), 150u) << "a dressed, textured world has many colours";
    int darker = 0;
    for (int y = 0; y < high.height; y += 2) {
        for (int x = 0; x < high.width; x += 2) {
            const glm::ivec3 h = high.At(x, y), l = low.At(x, y);
            if ((l.r + l.g + l.b) - (h.r + h.g + h.b) > 60) ++darker;
        }
    }
    EXPECT_GT(darker, high.width * high.height / 4 / 50) << "no shadows at high quality";
    EXPECT_GT(highDraws, lowDraws) << "the shadow map's draws are left out at low quality";

    const engine::Camera* eyes = engine::Camera::main();
    ASSERT_NE(eyes, nullptr);
    const engine::Vec3 eye = eyes->transform().position();
    engine::Vec3 ahead = eyes->transform().forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    const engine::Vec3 right{ahead.z, 0, -ahead.x};
    fpskit::EffectPool& effects = fpskit::EffectPool::Of(scene);
    effects.Explosion(eye + ahead * 16.0f + right * 4.0f, 5);
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 spot = eye + ahead * 5.0f + right * (static_cast<float>(i) - 1.5f) + engine::Vec3(0, -1.6f, 0);
        effects.Impact(spot, {0, 1, 0}, i == 0);
        effects.Tracer(eye + right * 0.3f - engine::Vec3(0, 0.2f, 0), spot + ahead * 20.0f);
    }
    for (int i = 0; i < 3; ++i) engine_->Frame();
    const Picture fight = CaptureAs("level_fire_fight");
    EXPECT_GT(DistinctColours(fight), 150u);
}

// The small map is a turned piece of the compound's picture, drawn once: beside the east wall it shows the
// wall above the arrow while the player faces east and right of it while they face north, with no draw
// of the world for it. The enlarged map still draws its own picture while it is up.
TEST_F(GameScreen, TheSmallMapTurnsWithThePlayerFromOnePictureAndTheEnlargedMapStillDraws) {
    engine::GraphicsSettings::Quality(engine::GraphicsQuality::Low);
    Open("Game");
    engine::Scene& scene = *engine_->Scenes().activeScene();
    Object("GoToPlayMode").GetComponent<engine::Button>()->onClick.Invoke();
    auto* player = scene.FindObjectOfType<fpskit::PlayerCharacter>();
    // 8 m inside the east wall: 40% of the way from the map's middle to its edge.
    const auto lookAt = [&](float yaw, const std::string& name) {
        player->Teleport({42, 0.1f, 2}, yaw);
        for (int i = 0; i < 3; ++i) engine_->Frame();
        return CaptureAs(name);
    };
    const engine::Rect map = Object("MiniMapView").GetComponent<engine::RectTransform>()->ScreenRect();
    const auto bandAt = [&](const Picture& picture, engine::Vec2 offset) {
        const float scale = static_cast<float>(picture.width) / static_cast<float>(backend_->ScreenWidth());
        const engine::Vec2 at = (engine::Vec2(map.x + map.width / 2, map.y + map.height / 2) + offset * (map.width / 2)) * scale;
        int sum = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) sum += picture.Brightness(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
        }
        return sum / 9;
    };
    const Picture east = lookAt(90, "level_map_facing_east");
    const Picture north = lookAt(0, "level_map_facing_north");
    EXPECT_GT(bandAt(east, {0, -0.4f}), bandAt(east, {0.4f, 0}) + 40) << "facing east, the wall is ahead, at the top";
    EXPECT_GT(bandAt(north, {0.4f, 0}), bandAt(north, {0, -0.4f}) + 40) << "facing north, the wall is on the right";
    for (int i = 0; i < 3; ++i) engine_->Frame();
    const int northDraws = engine_->renderer().LastDrawCalls();

    Object("ZoomCamButton").GetComponent<engine::Button>()->onClick.Invoke();
    for (int i = 0; i < 3; ++i) engine_->Frame();
    const Picture zoomed = CaptureAs("level_map_enlarged");
    EXPECT_GT(engine_->renderer().LastDrawCalls(), northDraws) << "the enlarged map is drawn while it is up";
    const Region big = RegionOf(zoomed, Object("ZoomMapView"), 20);
    EXPECT_GT(big.lightest - big.darkest, 60) << "the enlarged map shows the compound";
    Object("PlayAgain").GetComponent<engine::Button>()->onClick.Invoke();
    for (int i = 0; i < 3; ++i) engine_->Frame();
    EXPECT_EQ(engine_->renderer().LastDrawCalls(), northDraws) << "and stops drawing once it is closed";
    // Hiding the small map saves no more than its own few 2D draws: nothing of the world is drawn for it.
    engine::GameObject& smallMap = Object("MiniMap");
    smallMap.SetActive(false);
    engine_->Frame();
    EXPECT_LE(northDraws - engine_->renderer().LastDrawCalls(), 5);
    smallMap.SetActive(true);
    engine::GraphicsSettings::Quality(engine::GraphicsSettings::kDefault);
}

}  // namespace
