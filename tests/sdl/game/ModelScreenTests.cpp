// The game's models as a player sees them: every weapon in hand, the showroom's turning weapon, soldiers in
// each of their movements and the helicopter. Each picture is checked for what can be checked (the model
// covers part of the view, has many colours, and each weapon's outline is its own) and all of them go
// into one contact sheet in the build folder for a person to look at.
// The picture loader's code is compiled with the other screen tests; here only its declarations.
#ifndef STBI_INCLUDE_STB_IMAGE_H
#include <stb_image.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "level/Player_auto_fire.h"
#include "platform/backend/sdl/window/FrameCapture.h"
#include "platform/backend/sdl/window/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/GraphicsQuality.h"
#include "platform/engine/render/Renderer.h"
#include "models/SoldierFigure.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/KitRigs.h"
#include "platform/fpskit/SoldierAnimator.h"
#include "platform/fpskit/WeaponCarrier.h"
#include "models/ItemPictures.h"
#include "scenes/UiKit.h"
#include "store/StoreTabs.h"
#include "store/SupplyTab.h"

namespace {

using engine::sdl::CapturedImage;
using engine::sdl::FrameCapture;

constexpr int kModelSettleFrames = 60;
constexpr int kSheetColumns = 5;
constexpr int kThumbWidth = 320;
constexpr int kThumbHeight = 200;

// The pixels where a picture differs from the empty view.
struct Silhouette {
    std::vector<bool> inside;
    int count = 0;
};

Silhouette SilhouetteOf(const CapturedImage& picture, const CapturedImage& empty) {
    Silhouette s;
    s.inside.resize(static_cast<size_t>(picture.width * picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const glm::ivec4 a(picture.At(x, y));
            const glm::ivec4 b(empty.At(x, y));
            const glm::ivec3 d = glm::abs(glm::ivec3(a) - glm::ivec3(b));
            const bool differs = d.r + d.g + d.b > 30;
            s.inside[static_cast<size_t>(y * picture.width + x)] = differs;
            s.count += differs ? 1 : 0;
        }
    }
    return s;
}

// Overlap over union of two silhouettes: 1 for the same outline, 0 for outlines that never meet.
float Overlap(const Silhouette& a, const Silhouette& b) {
    int both = 0;
    int either = 0;
    for (size_t i = 0; i < a.inside.size() && i < b.inside.size(); ++i) {
        both += a.inside[i] && b.inside[i] ? 1 : 0;
        either += a.inside[i] || b.inside[i] ? 1 : 0;
    }
    return either == 0 ? 1.0f : static_cast<float>(both) / static_cast<float>(either);
}

// Distinct colours inside the silhouette after dropping the low bits: a flat block has a handful.
size_t ColoursInside(const CapturedImage& picture, const Silhouette& s) {
    std::set<int> colours;
    for (int y = 0; y < picture.height; y += 2) {
        for (int x = 0; x < picture.width; x += 2) {
            if (!s.inside[static_cast<size_t>(y * picture.width + x)]) continue;
            const glm::ivec3 c = glm::ivec3(glm::ivec4(picture.At(x, y))) / 8;
            colours.insert(c.r * 1024 + c.g * 32 + c.b);
        }
    }
    return colours.size();
}

// A grid of small copies of the pictures, in order, for a person to look over at once.
class ContactSheet {
public:
    void Add(const CapturedImage& picture) {
        CapturedImage thumb;
        thumb.width = kThumbWidth;
        thumb.height = kThumbHeight;
        thumb.rgba.resize(static_cast<size_t>(kThumbWidth * kThumbHeight * 4));
        for (int y = 0; y < kThumbHeight; ++y) {
            for (int x = 0; x < kThumbWidth; ++x) {
                const glm::u8vec4 p = picture.At(x * picture.width / kThumbWidth, y * picture.height / kThumbHeight);
                std::copy(&p[0], &p[0] + 4, &thumb.rgba[static_cast<size_t>((y * kThumbWidth + x) * 4)]);
            }
        }
        thumbs_.push_back(std::move(thumb));
    }

    bool Write(const std::string& path) const {
        const int rows = (static_cast<int>(thumbs_.size()) + kSheetColumns - 1) / kSheetColumns;
        CapturedImage sheet;
        sheet.width = kSheetColumns * kThumbWidth;
        sheet.height = std::max(rows, 1) * kThumbHeight;
        sheet.rgba.assign(static_cast<size_t>(sheet.width * sheet.height * 4), 24);
        for (size_t i = 0; i < thumbs_.size(); ++i) {
            const int left = static_cast<int>(i) % kSheetColumns * kThumbWidth;
            const int top = static_cast<int>(i) / kSheetColumns * kThumbHeight;
            for (int y = 0; y < kThumbHeight; ++y) {
                const auto* from = &thumbs_[i].rgba[static_cast<size_t>(y * kThumbWidth * 4)];
                std::copy(from, from + kThumbWidth * 4, &sheet.rgba[static_cast<size_t>(((top + y) * sheet.width + left) * 4)]);
            }
        }
        return FrameCapture::WritePng(sheet, path);
    }

private:
    std::vector<CapturedImage> thumbs_;
};

class ModelScreen : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        engine::sdl::SdlBackendOptions options;
        options.window.vsync = false;
        options.scripted = true;
        std::string error;
        auto backend = engine::sdl::SdlBackend::Create(options, error);
        ASSERT_NE(backend, nullptr) << error;
        CommandLine command;
        command.dataDir = std::string(EMBER_SDL_CAPTURE_DIR) + "/model-data";
        std::filesystem::create_directories(command.dataDir);
        engine_ = std::make_unique<engine::Engine>(std::move(backend), engine::EngineOptions{.dataPath = command.dataDir});
        SetUpGame(*engine_, command);
    }

    void TearDown() override { engine_.reset(); }

    void Open(const std::string& scene) {
        ASSERT_TRUE(engine_->Scenes().SwitchNow(scene));
        Frames(kModelSettleFrames);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->Frame();
    }

    // The level seen from the player's eyes without the HUD or the weapon in hand, for a soldier put on
    // show before him; the aim-to-shoot is off, or it would kill the soldier standing in its sights.
    void OpenLevelForASoldierOnShow() {
        Open("Game");
        Object("Canvas").SetActive(false);
        Object("Player/Eyes/ViewModel").SetActive(false);
        Object("Player/Eyes").GetComponent<Player_auto_fire>()->enabled(false);
    }

    engine::GameObject& Object(const std::string& name) const {
        engine::GameObject* object = engine_->Scenes().activeScene()->Find(name);
        if (!object) throw std::runtime_error("no object " + name);
        return *object;
    }

    // Draws one more frame and reads it back through the engine's capture, saved as <name>.png.
    CapturedImage Capture(const std::string& name) {
        const std::string path = std::string(EMBER_SDL_CAPTURE_DIR) + "/" + name + ".png";
        std::filesystem::remove(path);
        engine_->RequestCapture(path);
        engine_->Frame();
        CapturedImage image;
        int channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
        if (!pixels) {
            ADD_FAILURE() << "no capture at " << path;
            return image;
        }
        image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width * image.height * 4));
        stbi_image_free(pixels);
        return image;
    }

    void WriteSheet(const ContactSheet& sheet, const std::string& name) const {
        EXPECT_TRUE(sheet.Write(std::string(EMBER_SDL_CAPTURE_DIR) + "/" + name + ".png"));
    }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ModelScreen, EveryWeaponInHandHasItsOwnDetailedOutline) {
    Open("Game");
    // The view alone: no HUD or briefing over the weapon.
    Object("Canvas").SetActive(false);
    auto* carrier = Object("Player").GetComponent<fpskit::WeaponCarrier>();
    ASSERT_NE(carrier, nullptr);
    engine::GameObject& held = Object("Player/Eyes/ViewModel");
    held.SetActive(false);
    Frames(2);
    const CapturedImage empty = Capture("hand_empty");
    held.SetActive(true);

    ContactSheet sheet;
    std::vector<Silhouette> outlines;
    for (int32_t slot = 0; slot < fpskit::WeaponCarrier::SlotCount; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        carrier->Slot(slot).Owned(true);
        ASSERT_TRUE(carrier->SelectWeapon(slot));
        Frames(40);
        const CapturedImage picture = Capture("hand_" + std::to_string(slot));
        sheet.Add(picture);
        const Silhouette outline = SilhouetteOf(picture, empty);
        const float share = static_cast<float>(outline.count) / static_cast<float>(picture.width * picture.height);
        EXPECT_GT(share, 0.01f) << "the weapon hardly shows";
        EXPECT_LT(share, 0.45f) << "the weapon hides the view";
        EXPECT_GT(ColoursInside(picture, outline), 25u) << "the weapon looks flat";
        outlines.push_back(outline);
    }
    WriteSheet(sheet, "contact_weapons_in_hand");
    // No two weapons share an outline, and none is held like the pistol.
    constexpr size_t kPistol = 2;
    for (size_t a = 0; a < outlines.size(); ++a) {
        if (a != kPistol) {
            EXPECT_LT(Overlap(outlines[a], outlines[kPistol]), 0.6f) << "slot " << a << " looks like the pistol";
        }
        for (size_t b = a + 1; b < outlines.size(); ++b) {
            EXPECT_LT(Overlap(outlines[a], outlines[b]), 0.9f) << "slots " << a << " and " << b << " look alike";
        }
    }
}


// The pictures of the weapons and supplies the HUD and the store show are photographs of their models: at
// the HUD's size each has many colours, a dark outline parting it from the panel, and an outline of its own;
// the smallest size the store shows them at (the tab icons) is written too, for a person to look at.
TEST_F(ModelScreen, EveryItemPictureIsItsOwnOutlinedModel) {
    Open("Store");
    Object("Canvas").SetActive(false);
    engine::Scene& scene = *engine_->Scenes().activeScene();
    engine::GameObject& canvas = ui::MakeCanvas(scene, "PictureSheet", 10);
    constexpr engine::Color kPanel{0.36f, 0.4f, 0.46f, 1};
    // The outline's red, green and blue together stay below this; the panel's come to about 310.
    constexpr int kOutlineDarkness = 120;
    ui::MakeStretchedPanel(canvas, "Backing", kPanel);
    std::vector<std::string> sprites;
    for (int id = 0; id < 15; ++id) sprites.push_back("weapon_" + std::to_string(id));
    for (const char* supply : {models::kArmorPicture, models::kHealthKitPicture, models::kAmmoBoxPicture}) sprites.push_back(supply);
    // Cells at the HUD's weapon picture size, and a row of tab-sized icons below them.
    constexpr int kColumns = 5;
    constexpr engine::Vec2 kCell{200, 90};
    constexpr engine::Vec2 kStep{250, 120};
    const auto cellAt = [&](size_t i) {
        return engine::Vec2{20 + kStep.x * static_cast<float>(i % kColumns), 20 + kStep.y * static_cast<float>(i / kColumns)};
    };
    for (size_t i = 0; i < sprites.size(); ++i) {
        ui::MakeImage(canvas, "Picture" + std::to_string(i), sprites[i], ui::kTopLeft, cellAt(i), kCell);
        ui::MakeImage(canvas, "Icon" + std::to_string(i), sprites[i], ui::kTopLeft,
                      {30.0f + 66.0f * static_cast<float>(i % 18), 540.0f + 60.0f * static_cast<float>(i / 18)}, {48, 48});
    }
    Frames(3);
    const CapturedImage sheet = Capture("item_pictures");
    const float scale = static_cast<float>(sheet.width) / static_cast<float>(engine_->backend().ScreenWidth());
    const glm::ivec3 panel = glm::ivec3(glm::vec3(kPanel.r, kPanel.g, kPanel.b) * 255.0f + 0.5f);
    std::vector<Silhouette> outlines;
    for (size_t i = 0; i < sprites.size(); ++i) {
        SCOPED_TRACE(sprites[i]);
        const engine::Rect rect = Object("PictureSheet/Picture" + std::to_string(i)).GetComponent<engine::RectTransform>()->ScreenRect();
        const int left = static_cast<int>(rect.x * scale);
        const int top = static_cast<int>(rect.y * scale);
        const int width = static_cast<int>(rect.width * scale);
        const int height = static_cast<int>(rect.height * scale);
        const auto pixel = [&](int x, int y) {
            return glm::ivec3(glm::ivec4(sheet.At(left + std::clamp(x, 0, width - 1), top + std::clamp(y, 0, height - 1))));
        };
        Silhouette outline;
        outline.inside.resize(static_cast<size_t>(width * height));
        std::set<int> colours;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const glm::ivec3 c = pixel(x, y);
                const glm::ivec3 d = glm::abs(c - panel);
                const bool inside = d.r + d.g + d.b > 24;
                outline.inside[static_cast<size_t>(y * width + x)] = inside;
                outline.count += inside ? 1 : 0;
                if (inside) colours.insert((c.r / 8) * 1024 + (c.g / 8) * 32 + c.b / 8);
            }
        }
        // The rim: picture pixels beside the panel. The outermost blend into the panel, so the dark outline
        // shows within two pixels of each.
        const auto in = [&](int x, int y) { return outline.inside[static_cast<size_t>(y * width + x)]; };
        int rim = 0;
        int darkRim = 0;
        for (int y = 1; y + 1 < height; ++y) {
            for (int x = 1; x + 1 < width; ++x) {
                if (!in(x, y) || (in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1))) continue;
                ++rim;
                int darkest = 3 * 255;
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const glm::ivec3 c = pixel(x + dx, y + dy);
                        darkest = std::min(darkest, c.r + c.g + c.b);
                    }
                }
                darkRim += darkest < kOutlineDarkness ? 1 : 0;
            }
        }
        const float share = static_cast<float>(outline.count) / static_cast<float>(width * height);
        EXPECT_GT(share, 0.03f) << "the picture hardly shows";
        EXPECT_LT(share, 0.95f) << "the picture is a block";
        EXPECT_GT(colours.size(), 20u) << "the picture looks flat";
        EXPECT_GT(darkRim, rim * 2 / 3) << "no dark outline parts the picture from the panel";
        outlines.push_back(std::move(outline));
    }
    for (size_t a = 0; a < outlines.size(); ++a) {
        for (size_t b = a + 1; b < outlines.size(); ++b) {
            EXPECT_LT(Overlap(outlines[a], outlines[b]), 0.9f) << sprites[a] << " and " << sprites[b] << " look alike";
        }
    }
}

TEST_F(ModelScreen, ASoldierInEachMovementAndHisBodyAndRifleComeToRestOnTheGround) {
    OpenLevelForASoldierOnShow();
    const engine::Transform& eyes = Object("Player/Eyes").transform();
    const engine::Vec3 ahead = eyes.position() + glm::normalize(engine::Vec3(eyes.forward().x, 0, eyes.forward().z)) * 2.6f;

    engine::Scene& scene = *engine_->Scenes().activeScene();
    engine::GameObject& soldier = fpskit::BuildSoldier(scene, {ahead.x, eyes.position().y - 1.65f, ahead.z});
    models::DressSoldier(soldier, models::SoldierLook::Varied({0.35f, 0.42f, 0.25f, 1}, 0));
    soldier.GetComponent<fpskit::EnemyAI>()->enabled(false);
    // Three quarters towards the player, so the rifle and the limbs show.
    const engine::Vec3 facing = eyes.position() + eyes.right() * 2.0f - soldier.transform().position();
    soldier.transform().rotation(engine::EulerDegrees(0, glm::degrees(std::atan2(facing.x, facing.z)), 0));
    auto* animator = soldier.GetComponent<fpskit::SoldierAnimator>();
    ASSERT_NE(animator, nullptr);

    using Movement = fpskit::SoldierAnimator::Movement;
    const std::pair<Movement, const char*> movements[] = {
        {Movement::Idle, "idle"},     {Movement::Walk, "walk"},           {Movement::Run, "run"},      {Movement::RunAim, "run_aim"},
        {Movement::Aim, "aim"},       {Movement::Fire, "fire"},           {Movement::Flinch, "flinch"}, {Movement::Crouch, "crouch"},
        {Movement::CrouchAim, "crouch_aim"}, {Movement::Death, "death"}};
    ContactSheet sheet;
    std::vector<Silhouette> outlines;
    for (const auto& [movement, name] : movements) {
        SCOPED_TRACE(name);
        animator->Show(movement);
        // Long enough for the death fall to end; the others are caught mid-movement.
        Frames(movement == Movement::Death ? 90 : 32);
        const CapturedImage picture = Capture(std::string("soldier_") + name);
        sheet.Add(picture);
        // The same view a frame later without him: the clouds have hardly moved.
        soldier.SetActive(false);
        const CapturedImage empty = Capture("soldier_empty");
        soldier.SetActive(true);
        const Silhouette outline = SilhouetteOf(picture, empty);
        EXPECT_GT(outline.count, picture.width * picture.height / 200) << "the soldier hardly shows";
        EXPECT_GT(ColoursInside(picture, outline), 40u) << "the soldier looks flat";
        if (movement == Movement::Death) {
            // Lying down: the head is near the ground, and so is the rifle beside him.
            const float ground = soldier.transform().position().y;
            EXPECT_LT(soldier.transform().Find("Figure/Hips/Spine/Head")->position().y - ground, 0.4f) << "the body does not lie down";
            EXPECT_LT(soldier.transform().Find("Rifle")->position().y - ground, 0.15f) << "the rifle does not lie on the ground";
        }
        outlines.push_back(outline);
    }
    WriteSheet(sheet, "contact_soldier_movements");
    for (size_t i = 1; i < outlines.size(); ++i) {
        EXPECT_LT(Overlap(outlines[0], outlines[i]), 0.95f) << movements[i].second << " looks like standing at ease";
    }
}

// Behind a crate a crouched soldier shows hardly more than his helmet; risen to fire over it, his head,
// shoulders and rifle come up above its top.
TEST_F(ModelScreen, ASoldierCrouchesBehindACrateAndRisesOverItToFire) {
    OpenLevelForASoldierOnShow();
    const engine::Transform& eyes = Object("Player/Eyes").transform();
    const engine::Vec3 ahead = glm::normalize(engine::Vec3(eyes.forward().x, 0, eyes.forward().z));
    const float ground = eyes.position().y - 1.65f;
    const engine::Vec3 at = eyes.position() + ahead * 4.4f;
    engine::Scene& scene = *engine_->Scenes().activeScene();
    const engine::Vec3 crateAt = eyes.position() + ahead * 3.0f;
    fpskit::BuildBlock(scene, "ShowCrate", {crateAt.x, ground + 0.6f, crateAt.z}, engine::Vec3(1.2f), {0.5f, 0.38f, 0.22f, 1});
    engine::GameObject& soldier = fpskit::BuildSoldier(scene, {at.x, ground, at.z});
    models::DressSoldier(soldier, models::SoldierLook::Varied({0.35f, 0.42f, 0.25f, 1}, 1));
    soldier.GetComponent<fpskit::EnemyAI>()->enabled(false);
    // Facing the player, a little to his side.
    const engine::Vec3 facing = eyes.position() + eyes.right() * 1.0f - soldier.transform().position();
    soldier.transform().rotation(engine::EulerDegrees(0, glm::degrees(std::atan2(facing.x, facing.z)), 0));
    auto& animator = *soldier.GetComponent<fpskit::SoldierAnimator>();

    using Movement = fpskit::SoldierAnimator::Movement;
    ContactSheet sheet;
    std::vector<int> shown;
    int pixels = 0;
    for (const auto& [movement, name] : {std::pair{Movement::Crouch, "soldier_crouched_behind_crate"}, std::pair{Movement::CrouchFire, "soldier_peeking_to_fire"}}) {
        SCOPED_TRACE(name);
        animator.Show(movement);
        Frames(40);
        const CapturedImage picture = Capture(name);
        sheet.Add(picture);
        soldier.SetActive(false);
        const CapturedImage empty = Capture("soldier_behind_crate_empty");
        soldier.SetActive(true);
        shown.push_back(SilhouetteOf(picture, empty).count);
        pixels = picture.width * picture.height;
    }
    WriteSheet(sheet, "contact_soldier_in_cover");
    EXPECT_GT(shown[1], std::max(shown[0] * 2, pixels / 400)) << "rising to fire does not show him over the crate";
}

// The middle of a picture, `height` pixels tall in the sheet's shape, so a small figure there fills a sheet's cell.
CapturedImage MiddleOf(const CapturedImage& picture, int height) {
    CapturedImage middle;
    middle.height = std::min(height, picture.height);
    middle.width = std::min(middle.height * kThumbWidth / kThumbHeight, picture.width);
    middle.rgba.resize(static_cast<size_t>(middle.width * middle.height * 4));
    const int left = (picture.width - middle.width) / 2;
    const int top = (picture.height - middle.height) / 2;
    for (int y = 0; y < middle.height; ++y) {
        for (int x = 0; x < middle.width; ++x) {
            const glm::u8vec4 p = picture.At(left + x, top + y);
            std::copy(&p[0], &p[0] + 4, &middle.rgba[static_cast<size_t>((y * middle.width + x) * 4)]);
        }
    }
    return middle;
}

// Pixels of `a` with no pixel of `b` on them or next to them.
int StrayPixels(const Silhouette& a, const Silhouette& b, int width, int height) {
    int stray = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!a.inside[static_cast<size_t>(y * width + x)]) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < width && ny < height && b.inside[static_cast<size_t>(ny * width + nx)];
                }
            }
            stray += near ? 0 : 1;
        }
    }
    return stray;
}

// A soldier small on the picture is drawn in a lighter build of his figure, which must cover the pixels his
// detailed figure would at the same spot: all but a few within a pixel of its outline.
TEST_F(ModelScreen, ASmallSoldierCoversThePixelsOfHisDetailedFigure) {
    constexpr float kSoldierMetres = 1.8f;
    constexpr float kLeastOverlap = 0.9f;
    constexpr float kMostStrayShare = 0.01f;
    // Without shadows, the silhouette is the figure alone. Medium quality counts sizes as they are (low
    // takes the lighter builds twice as near).
    engine::GraphicsSettings::Quality(engine::GraphicsQuality::Medium);
    OpenLevelForASoldierOnShow();
    engine::Camera& camera = *Object("Player/Eyes").GetComponent<engine::Camera>();
    camera.shadows = false;
    const engine::Transform& eyes = camera.transform();
    engine::Scene& scene = *engine_->Scenes().activeScene();
    engine::GameObject& soldier = fpskit::BuildSoldier(scene, eyes.position());
    models::DressSoldier(soldier, models::SoldierLook::Varied({0.35f, 0.42f, 0.25f, 1}, 0));
    soldier.GetComponent<fpskit::EnemyAI>()->enabled(false);
    soldier.GetComponent<fpskit::SoldierAnimator>()->Show(fpskit::SoldierAnimator::Movement::Aim);
    // The same figure with every part held to its detailed build, whatever its size.
    std::vector<std::pair<engine::MeshRenderer*, std::shared_ptr<const engine::Model>>> detailed;
    for (engine::MeshRenderer* part : soldier.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!part->enabled() || !part->model || part->model->LighterLevels().empty()) continue;
        detailed.emplace_back(part, engine::Model::WithLevels(*part->model, {{-1.0f, part->model}}));
    }
    ASSERT_EQ(detailed.size(), 11u) << "chest, head, the eight parts of his limbs and the rifle";
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    ContactSheet sheet;
    // His middle build, and his far build twice.
    for (const int soldierPixels : {120, 60, 36}) {
        SCOPED_TRACE(soldierPixels);
        const CapturedImage probe = Capture("soldier_small_empty");
        const float distance = static_cast<float>(probe.height) * 0.5f / halfHeight * kSoldierMetres / static_cast<float>(soldierPixels);
        // On the view's axis, three quarters towards the player.
        const engine::Vec3 at = eyes.position() + eyes.forward() * distance - engine::Vec3(0, kSoldierMetres * 0.5f, 0);
        soldier.transform().position(at);
        const engine::Vec3 facing = eyes.position() + eyes.right() * 2.0f - at;
        soldier.transform().rotation(engine::EulerDegrees(0, glm::degrees(std::atan2(facing.x, facing.z)), 0));
        soldier.SetActive(true);
        Frames(30);
        const CapturedImage drawn = Capture("soldier_small_" + std::to_string(soldierPixels));
        for (auto& [part, model] : detailed) std::swap(part->model, model);
        const CapturedImage reference = Capture("soldier_small_" + std::to_string(soldierPixels) + "_detailed");
        for (auto& [part, model] : detailed) std::swap(part->model, model);
        soldier.SetActive(false);
        const CapturedImage empty = Capture("soldier_small_empty");
        // Side by side in the sheet, magnified so that he fills two thirds of a cell's height.
        sheet.Add(MiddleOf(drawn, soldierPixels * 3 / 2));
        sheet.Add(MiddleOf(reference, soldierPixels * 3 / 2));
        const Silhouette small = SilhouetteOf(drawn, empty);
        const Silhouette full = SilhouetteOf(reference, empty);
        ASSERT_GT(full.count, soldierPixels * soldierPixels / 10) << "the soldier hardly shows";
        EXPECT_GE(Overlap(small, full), kLeastOverlap);
        const int stray = StrayPixels(small, full, empty.width, empty.height) + StrayPixels(full, small, empty.width, empty.height);
        EXPECT_LE(stray, static_cast<int>(static_cast<float>(full.count) * kMostStrayShare)) << "pixels more than one away from the outline";
    }
    WriteSheet(sheet, "contact_soldier_small");
    engine::GraphicsSettings::Quality(engine::GraphicsSettings::kDefault);
}

TEST_F(ModelScreen, ShowroomTurnsTheSelectedItemOnThePedestalForEachTab) {
    Open("Store");
    ContactSheet sheet;
    // Each tab with its number and the path of the place that shows the showroom's picture (for the item
    // tabs, the active entry of the item list under that path).
    struct Tab {
        int number;
        const char* name;
        std::string place;
        bool list;
    };
    const Tab tabs[] = {{0, "WeaponsTab", "WeaponsTab/weaponsOrder", true},
                        {1, "GrenadeTab", "GrenadeTab/grenadeOrder", true},
                        {3, "SupplyTab", "SupplyTab/ArmorOffer/ShowArmor", false},
                        {3, "SupplyKit", "SupplyTab/HealthOffer/ShowHealth", false}};
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.name);
        auto* storeTabs = engine_->Scenes().activeScene()->FindObjectOfType<StoreTabs>();
        ASSERT_NE(storeTabs, nullptr);
        storeTabs->OnClick(tab.number);
        if (std::string(tab.name) == "SupplyKit") Object("SupplyTab").GetComponent<SupplyTab>()->OnClick("SHOWKIT");
        Frames(20);
        std::vector<CapturedImage> turns;
        for (int shot = 0; shot < 2; ++shot) {
            Frames(30);
            turns.push_back(Capture(std::string("showroom_") + tab.name + "_" + std::to_string(shot)));
        }
        sheet.Add(turns[0]);
        // The item's place shows the stage: many colours, and the model turns between the two pictures.
        engine::GameObject* shown = &Object(tab.place);
        if (tab.list) {
            shown = nullptr;
            for (engine::Transform* entry : Object(tab.place).transform().children()) {
                if (entry->gameObject().activeSelf()) shown = &entry->gameObject();
            }
        }
        ASSERT_NE(shown, nullptr);
        const engine::Rect rect = shown->GetComponent<engine::RectTransform>()->ScreenRect();
        const float scale = static_cast<float>(turns[0].width) / static_cast<float>(engine_->backend().ScreenWidth());
        std::set<int> colours;
        int changed = 0;
        for (int y = static_cast<int>(rect.y * scale); y < static_cast<int>((rect.y + rect.height) * scale); y += 2) {
            for (int x = static_cast<int>(rect.x * scale); x < static_cast<int>((rect.x + rect.width) * scale); x += 2) {
                const glm::ivec3 a = glm::ivec3(glm::ivec4(turns[0].At(x, y)));
                const glm::ivec3 b = glm::ivec3(glm::ivec4(turns[1].At(x, y)));
                colours.insert((a.r / 8) * 1024 + (a.g / 8) * 32 + a.b / 8);
                const glm::ivec3 d = glm::abs(a - b);
                changed += d.r + d.g + d.b > 30 ? 1 : 0;
            }
        }
        // An icon on a black box, as the store once showed, has a handful.
        EXPECT_GT(colours.size(), 30u) << "the showroom looks flat";
        EXPECT_GT(changed, 100) << "the item does not turn";
    }
    WriteSheet(sheet, "contact_showroom");
}

TEST_F(ModelScreen, HelicopterFlightShowsTheHelicopterAndNoEdgeOfTheWorld) {
    Open("helicopeter");
    ContactSheet sheet;
    for (int part = 0; part < 3; ++part) {
        SCOPED_TRACE(part);
        const CapturedImage picture = Capture("helicopter_" + std::to_string(part));
        sheet.Add(picture);
        // The helicopter's many parts in the middle of the view.
        std::set<int> colours;
        for (int y = picture.height / 4; y < picture.height * 3 / 4; y += 2) {
            for (int x = picture.width / 4; x < picture.width * 3 / 4; x += 2) {
                const glm::ivec3 c = glm::ivec3(glm::ivec4(picture.At(x, y))) / 8;
                colours.insert(c.r * 1024 + c.g * 32 + c.b);
            }
        }
        EXPECT_GT(colours.size(), 80u);
        // The ground reaches past the fog's end all round the camera, so its edge is never seen.
        const engine::Vec3 eye = Object("Camera").transform().position();
        const engine::Vec3 ground = Object("Ground").GetComponent<engine::MeshRenderer>()->meshScale;
        const float fogEnd = engine_->Scenes().activeScene()->FindObjectOfType<engine::Environment>()->fogEnd;
        EXPECT_GT(ground.x * 0.5f - std::abs(eye.x), fogEnd);
        EXPECT_GT(ground.z * 0.5f - std::abs(eye.z), fogEnd);
        Frames(200);
    }
    WriteSheet(sheet, "contact_helicopter");
}

}  // namespace
