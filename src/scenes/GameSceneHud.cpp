// The level's HUD: bars, counters, weapon and ammunition, the field shop, the mini-map and the combat controls.
#include <string>

#include "data/WeaponProfile.h"
#include "level/DamageFeedback.h"
#include "level/FireButtonInterectable.h"
#include "level/GameController.h"
#include "level/HitFeedback.h"
#include "level/MiniMapMarkers.h"
#include "level/MiniMapPicture.h"
#include "level/MiniMapZoom.h"
#include "level/Player_auto_fire.h"
#include "level/PlayScreen.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Animator.h"
#include "platform/engine/ui/ModalWindow.h"
#include "platform/fpskit/WeaponCarrier.h"
#include "scenes/KeyShortcut.h"
#include "scenes/GameSceneParts.h"
#include "scenes/UiKit.h"

namespace gamescene {

namespace {

constexpr engine::Color kHealthColor{0.85f, 0.2f, 0.18f, 1};
constexpr engine::Color kArmorColor{0.25f, 0.55f, 0.9f, 1};
constexpr engine::Color kBarBack{0.1f, 0.1f, 0.12f, 0.8f};
constexpr engine::Color kClearButton{1, 1, 1, 0.02f};
constexpr float kMiniMapHeight = 40;
constexpr const char* kMiniMapTexture = "minimap";
// The compound's still picture, which the small map shows the part of around the player: centred on the
// yard and reaching past its walls by more than the small map's diagonal, at the small map's own pixels
// per metre.
constexpr const char* kCompoundMapTexture = "compoundMap";
constexpr float kCompoundMapHalf = 80;
constexpr float kCompoundMapHeight = 100;
constexpr int kCompoundMapPixels = 1024;
// Marks on the maps: the player's arrow and enemies' dots, on the small map and the enlarged one.
constexpr int kMapDots = 16;
constexpr float kMiniMapDot = 9;
constexpr float kMiniMapArrow = 22;
constexpr float kZoomMapSide = 680;
constexpr float kZoomMapDot = 16;
constexpr float kZoomMapArrow = 38;
const engine::Color kEnemyDotColor{0.95f, 0.15f, 0.12f, 1};
const engine::Color kPlayerArrowColor{1.0f, 0.9f, 0.35f, 1};
constexpr engine::Color kHurtRed{0.85f, 0.05f, 0.03f, 0};
constexpr engine::Color kHeadShotRed{1.0f, 0.25f, 0.2f, 1};
constexpr engine::Vec2 kMarkerSize{64, 64};
constexpr engine::Vec2 kHeadMarkerSize{92, 92};
constexpr engine::Vec2 kArrowSize{56, 56};

// A picture over the view that never takes a press meant for the controls under it.
engine::Image& MakeOverlayImage(engine::GameObject& window, const std::string& name, const std::string& sprite, engine::Vec2 size,
                                engine::Color color = engine::Color::White()) {
    engine::Image& image = ui::MakeImage(window, name, sprite, ui::kCenter, {0, 0}, size, color);
    image.raycastTarget = false;
    return image;
}

// The hit markers at the crosshair and the hurt vignette and arrow, with the components that run them.
void BuildCombatFeedback(engine::GameObject& window, GameController& controller, engine::GameObject& player) {
    engine::Image& vignette = ui::MakeStretchedPanel(window, "damageVignette", kHurtRed);
    vignette.sprite = "vignette";
    vignette.raycastTarget = false;
    engine::Image& arrow = MakeOverlayImage(window, "damageArrow", "damage_arrow_0", kArrowSize, {0.95f, 0.15f, 0.1f, 1});
    auto& hurt = window.AddComponent<DamageFeedback>();
    hurt.vignette = &vignette;
    hurt.arrow = &arrow;
    hurt.player = player.GetComponent<fpskit::PlayerCharacter>();

    ui::MakeImage(window, "crosshair", "crosshair", ui::kCenter, {0, 0}, {48, 48}).raycastTarget = false;
    engine::Image& hitmarker = MakeOverlayImage(window, "hitmarker", "hitmarker", kMarkerSize);
    engine::Image& headMarker = MakeOverlayImage(window, "headMarker", "hitmarker", kHeadMarkerSize, kHeadShotRed);
    controller.hitmarker = &hitmarker.gameObject();
    window.AddComponent<engine::AudioSource>();
    auto& hits = window.AddComponent<HitFeedback>();
    hits.hitmarker = &hitmarker.gameObject();
    hits.headMarker = &headMarker.gameObject();
    // Aim-to-shoot rides on the player's eyes, where the shots come from.
    if (engine::Transform* eyes = player.transform().Find("Eyes")) {
        eyes->gameObject().AddComponent<Player_auto_fire>().hitmark = &hitmarker.gameObject();
    }
}

// A HUD text that lies straight on the world: it carries a soft shadow, so it reads over bright sky as well
// as over dark ground.
engine::Text& MakeWorldText(engine::GameObject& window, const std::string& name, const std::string& text, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size, int fontSize,
                            engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::Text& label = ui::MakeText(window, name, text, anchor, position, size, fontSize, alignment);
    label.shadow = true;
    return label;
}

engine::Image& MakeBar(engine::GameObject& parent, const std::string& name, engine::Vec2 position, engine::Color color) {
    ui::MakePanel(parent, name + "Back", ui::kTopLeft, position, {300, 22}, kBarBack);
    engine::Image& bar = ui::MakePanel(parent, name, ui::kTopLeft, position, {300, 22}, color);
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.fillAmount = 0;
    return bar;
}

// Binds a click to an operation of the weapon carrier, known by the operation's name.
template <class Result>
void BindCarrier(engine::Button& button, fpskit::WeaponCarrier& carrier, Result (fpskit::WeaponCarrier::*operation)(),
                 const std::string& operationName) {
    engine::Ref<fpskit::WeaponCarrier> ref(carrier);
    button.onClick.AddListener([ref, operation] {
        if (fpskit::WeaponCarrier* live = ref.get()) (live->*operation)();
    }, operationName);
}

// The field shop's two boxes stand side by side low in the middle: clear of the crosshair above them
// and of the weapon, kit and combat buttons beside and below them.
constexpr engine::Vec2 kShopBoxSize{300, 120};
constexpr float kShopBoxLift = -180;
constexpr float kShopBoxSpread = 160;

// Keys of the field shop: B buys ammunition, K a kit, and the pad's D-pad left and right press them. Each
// works only while its box is up, and shows as a key cap left of its button and the D-pad's arm right of it.
struct ShopKey {
    engine::KeyCode key;
    const char* cap;
    const char* padArm;
    const char* word;
};
constexpr ShopKey kBuyAmmoKey{engine::KeyCode::B, "B", "pad_arm_270", "BUYAMMO"};
constexpr ShopKey kBuyHealthKey{engine::KeyCode::K, "K", "pad_arm_90", "BUYHEALTH"};
constexpr engine::Vec2 kKeyCapPosition{8, -17};
constexpr engine::Vec2 kPadArmPosition{-4, -16};
constexpr engine::Vec2 kPadArmSize{32, 32};
constexpr engine::Vec2 kKeyCapSize{30, 30};
constexpr engine::Color kKeyCapColor{0.86f, 0.88f, 0.92f, 0.95f};
constexpr engine::Color kKeyCapText{0.1f, 0.11f, 0.14f, 1};

void AddFieldShopKey(engine::GameObject& box, const std::string& name, const ShopKey& key, PlayScreen& screen) {
    AddKeyShortcut(box, key.key, screen, &PlayScreen::OnClick, key.word);
    engine::Image& cap = ui::MakePanel(box, name, ui::kBottomLeft, kKeyCapPosition, kKeyCapSize, kKeyCapColor);
    cap.raycastTarget = false;
    ui::MakeText(cap.gameObject(), "Text", key.cap, ui::kCenter, {0, 0}, kKeyCapSize, 20, engine::TextAnchor::MiddleCenter, kKeyCapText)
        .raycastTarget = false;
    ui::MakeImage(box, name + "Pad", key.padArm, ui::kBottomRight, kPadArmPosition, kPadArmSize, kKeyCapColor).raycastTarget = false;
}

void BuildShopBoxes(engine::GameObject& window, PlayScreen& screen) {
    engine::Image& ammoBox = ui::MakePanel(window, "buyAmmo", ui::kBottom, {-kShopBoxSpread, kShopBoxLift}, kShopBoxSize);
    ui::MakeText(ammoBox.gameObject(), "TxtAmmoCaption", "OUT OF AMMO", ui::kTop, {0, 14}, {280, 30}, 24);
    screen.TxtAmmoToAdd = &ui::MakeText(ammoBox.gameObject(), "TxtAmmoToAdd", "", ui::kLeft, {30, -4}, {110, 30}, 24);
    screen.TxtAmmoPrice = &ui::MakeText(ammoBox.gameObject(), "TxtAmmoPrice", "", ui::kRight, {-30, -4}, {110, 30}, 24,
                                        engine::TextAnchor::MiddleCenter, ui::kAccentText);
    ui::BindWord(ui::MakeButton(ammoBox.gameObject(), "BuyAmmoButton", "BUY AMMO", ui::kBottom, {0, -12}, {220, 40}, ui::kButtonColor, 24),
                 screen, &PlayScreen::OnClick, "BUYAMMO");
    AddFieldShopKey(ammoBox.gameObject(), "KeyBuyAmmo", kBuyAmmoKey, screen);
    screen.buyAmmo = &ammoBox.gameObject();

    engine::Image& healthBox = ui::MakePanel(window, "buyHealth", ui::kBottom, {kShopBoxSpread, kShopBoxLift}, kShopBoxSize);
    ui::MakeText(healthBox.gameObject(), "TxtHealthCaption", "HEALTH KIT  150", ui::kTop, {0, 14}, {280, 30}, 24);
    ui::BindWord(ui::MakeButton(healthBox.gameObject(), "BuyHealthButton", "BUY KIT", ui::kBottom, {0, -12}, {220, 40}, ui::kButtonColor, 24),
                 screen, &PlayScreen::OnClick, "BUYHEALTH");
    AddFieldShopKey(healthBox.gameObject(), "KeyBuyHealth", kBuyHealthKey, screen);
    screen.buyHealth = &healthBox.gameObject();
}

void BuildCombatControls(engine::GameObject& window, fpskit::WeaponCarrier& carrier) {
    engine::Button& fire = ui::MakeButton(window, "FireButton", "FIRE", ui::kBottomRight, {-60, -60}, {170, 170}, {0.8f, 0.2f, 0.15f, 0.8f}, 34);
    BindCarrier(fire, carrier, &fpskit::WeaponCarrier::Fire, "Fire");
    window.AddComponent<FireButtonInterectable>().fireButton = &fire;
    BindCarrier(ui::MakeButton(window, "ReloadButton", "RELOAD", ui::kBottomRight, {-250, -60}, {140, 70}, ui::kSecondaryButtonColor, 24),
                carrier, &fpskit::WeaponCarrier::Reload, "Reload");
    BindCarrier(ui::MakeButton(window, "NextWeaponButton", ">", ui::kBottomRight, {-60, -250}, {80, 70}, ui::kSecondaryButtonColor),
                carrier, &fpskit::WeaponCarrier::NextWeapon, "NextWeapon");
    BindCarrier(ui::MakeButton(window, "PreviousWeaponButton", "<", ui::kBottomRight, {-150, -250}, {80, 70}, ui::kSecondaryButtonColor),
                carrier, &fpskit::WeaponCarrier::PreviousWeapon, "PreviousWeapon");
}

// The player's arrow on a map picture and a pool of red dots for the enemies on it.
void AddMapMarks(engine::GameObject& picture, engine::Camera& camera, float dotSize, float arrowSize) {
    auto& marks = picture.AddComponent<MiniMapMarkers>();
    marks.miniCam = &camera;
    for (int i = 0; i < kMapDots; ++i) {
        engine::Image& dot = ui::MakePanel(picture, "EnemyDot" + std::to_string(i), ui::kCenter, {0, 0}, {dotSize, dotSize}, kEnemyDotColor);
        dot.raycastTarget = false;
        marks.dots.emplace_back(dot.gameObject().GetComponent<engine::RectTransform>());
        dot.gameObject().SetActive(false);
    }
    // The camera turns with the player, so the arrow always points up the map.
    engine::Image& arrow = ui::MakeImage(picture, "PlayerArrow", "damage_arrow_0", ui::kCenter, {0, 0}, {arrowSize, arrowSize}, kPlayerArrowColor);
    arrow.raycastTarget = false;
    marks.arrow = arrow.gameObject().GetComponent<engine::RectTransform>();
}

// The whole compound from straight above, north up, drawn once when the map is first shown.
engine::Camera& BuildCompoundCamera(engine::Scene& scene) {
    engine::GameObject& camObject = scene.CreateObject("compoundCam");
    camObject.transform().position({0, kCompoundMapHeight, 0});
    camObject.transform().eulerAngles({90, 0, 0});
    auto& camera = camObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kCompoundMapHalf;
    camera.targetTexture = kCompoundMapTexture;
    camera.targetWidth = camera.targetHeight = kCompoundMapPixels;
    camera.stillPicture = true;
    camera.clearToSky = false;
    camera.depth = -2;
    return camera;
}

void BuildMiniMap(engine::GameObject& canvas, engine::GameObject& window, engine::GameObject& player) {
    engine::GameObject& camObject = canvas.scene().CreateObject("miniCam", player);
    camObject.transform().localPosition({0, kMiniMapHeight, 0});
    camObject.transform().localEulerAngles({90, 0, 0});
    auto& camera = camObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = MiniMapZoom::NormalSize;
    camera.targetTexture = kMiniMapTexture;
    camera.clearToSky = false;
    camera.depth = -1;
    // It draws only for the enlarged map; the small one shows a part of the compound's picture.
    camera.enabled(false);

    auto& zoom = canvas.AddComponent<MiniMapZoom>();
    zoom.miniCam = &camera;

    engine::Image& frame = ui::MakePanel(window, "MiniMap", ui::kTopRight, {-30, 30}, {210, 210}, kBarBack);
    auto& view = frame.gameObject().scene().CreateObject("MiniMapView", frame.gameObject()).AddComponent<engine::RawImage>();
    view.texture = kCompoundMapTexture;
    // The compound's camera clears to a solid ground colour, so the picture hides the frame's middle wholly.
    view.opaque = true;
    view.gameObject().AddComponent<engine::RectTransform>().Stretch(5, 5, 5, 5);
    auto& part = view.gameObject().AddComponent<MiniMapPicture>();
    part.compoundCam = &BuildCompoundCamera(canvas.scene());
    part.miniCam = &camera;
    part.view = &view;
    AddMapMarks(view.gameObject(), camera, kMiniMapDot, kMiniMapArrow);
    ui::BindCall(ui::MakeButton(frame.gameObject(), "ZoomCamButton", "", ui::kCenter, {0, 0}, {210, 210}, kClearButton), zoom,
                 &MiniMapZoom::ZoomCamButton, "ZoomCamButton");

    engine::Image& zoomMap = ui::MakeStretchedPanel(canvas, "zoomMap", {0.03f, 0.04f, 0.05f, 0.96f});
    auto& bigView = canvas.scene().CreateObject("ZoomMapView", zoomMap.gameObject()).AddComponent<engine::RawImage>();
    bigView.texture = kMiniMapTexture;
    bigView.raycastTarget = false;
    // Square like the camera's picture, in the middle of the screen, so the map is neither stretched nor off centre.
    bigView.gameObject().AddComponent<engine::RectTransform>().Place(ui::kCenter, {0, 0}, {kZoomMapSide, kZoomMapSide});
    AddMapMarks(bigView.gameObject(), camera, kZoomMapDot, kZoomMapArrow);
    ui::BindCall(ui::MakeButton(zoomMap.gameObject(), "zoomIn", "+", ui::kRight, {-30, -60}, {90, 90}), zoom, &MiniMapZoom::zoomIn, "zoomIn");
    ui::BindCall(ui::MakeButton(zoomMap.gameObject(), "zoomOut", "-", ui::kRight, {-30, 60}, {90, 90}), zoom, &MiniMapZoom::zoomOut, "zoomOut");
    engine::Button& back = ui::MakeButton(zoomMap.gameObject(), "PlayAgain", "BACK", ui::kTopLeft, {30, 30}, {160, 70});
    ui::BindCall(back, zoom, &MiniMapZoom::PlayAgain, "PlayAgain");
    // The map's own operation leaves the window up; the button also closes it.
    engine::Ref<engine::GameObject> mapRef(&zoomMap.gameObject());
    back.onClick.AddListener([mapRef] {
        if (mapRef) mapRef->SetActive(false);
    });
    zoom.zoomMap = mapRef;
    // Escape or the pad's B go back to play.
    zoomMap.gameObject().AddComponent<engine::ModalWindow>().cancel = &back.gameObject();
    zoomMap.gameObject().SetActive(false);
    // M opens the map from the keyboard, where the pointer aims and cannot reach the mini-map.
    auto& mapKey = window.AddComponent<KeyShortcut>();
    mapKey.key = engine::KeyCode::M;
    mapKey.action = [zoomRef = engine::Ref<MiniMapZoom>(zoom), mapRef] {
        if (MiniMapZoom* live = zoomRef.get(); live && mapRef && !mapRef->activeInHierarchy()) live->ZoomCamButton();
    };
}

}  // namespace

engine::GameObject& BuildHud(engine::Scene& /*scene*/, engine::GameObject& canvas, GameController& controller, engine::GameObject& player) {
    engine::GameObject& window = ui::MakeStretchedGroup(canvas, "PlayWindow");
    auto& screen = window.AddComponent<PlayScreen>();
    AddKeyShortcut(window, engine::KeyCode::Escape, screen, &PlayScreen::OnClick, "PAUSE");
    AddKeyShortcut(window, engine::KeyCode::H, screen, &PlayScreen::OnClick, "USEHEALTH");

    BuildCombatFeedback(window, controller, player);

    MakeWorldText(window, "TxtHealthLabel", "HP", ui::kTopLeft, {24, 30}, {40, 22}, 20);
    screen.healthBar = &MakeBar(window, "healthBar", {70, 30}, kHealthColor);
    screen.TxtHealth = &MakeWorldText(window, "TxtHealth", "200", ui::kTopLeft, {378, 28}, {70, 26}, 22,
                                     engine::TextAnchor::MiddleLeft);
    MakeWorldText(window, "TxtArmorLabel", "AR", ui::kTopLeft, {24, 62}, {40, 22}, 20);
    screen.armorBar = &MakeBar(window, "armorBar", {70, 62}, kArmorColor);

    MakeWorldText(window, "TxtKillsLabel", "KILLS", ui::kTop, {-90, 20}, {120, 26}, 20);
    screen.TxtEnemy = &MakeWorldText(window, "TxtEnemy", "00 / 00", ui::kTop, {-90, 48}, {160, 40}, 32);
    MakeWorldText(window, "TxtTimeLabel", "TIME", ui::kTop, {90, 20}, {120, 26}, 20);
    screen.TxtTimer = &MakeWorldText(window, "TxtTimer", "00:00", ui::kTop, {90, 48}, {160, 40}, 32);

    for (int32_t id = 0; id < WeaponProfile::Count; ++id) screen.weaponsIcon.push_back("weapon_" + std::to_string(id));
    screen.weaponIcon = &ui::MakeImage(window, "weaponIcon", "weapon_2", ui::kBottomLeft, {30, -110}, {200, 90});
    screen.TxtAmmo = &MakeWorldText(window, "TxtAmmo", "0 / 0", ui::kBottomLeft, {30, -60}, {200, 40}, 30);

    engine::Button& useHealth = ui::MakeButton(window, "HealthCount", "", ui::kBottomLeft, {260, -60}, {110, 110}, {0.75f, 0.2f, 0.2f, 0.85f});
    useHealth.gameObject().AddComponent<engine::Animator>();
    ui::MakeText(useHealth.gameObject(), "TxtHealthKit", "+", ui::kTop, {0, 8}, {100, 50}, 44);
    screen.TxtHealthCount = &ui::MakeText(useHealth.gameObject(), "TxtHealthCount", "0", ui::kBottom, {0, -8}, {100, 36}, 28);
    ui::BindWord(useHealth, screen, &PlayScreen::OnClick, "USEHEALTH");
    screen.HealthCount = &useHealth.gameObject();

    ui::BindWord(ui::MakeButton(window, "PauseButton", "II", ui::kTopRight, {-260, 30}, {80, 80}, ui::kSecondaryButtonColor), screen,
                 &PlayScreen::OnClick, "PAUSE");

    BuildShopBoxes(window, screen);
    if (auto* carrier = player.GetComponent<fpskit::WeaponCarrier>()) BuildCombatControls(window, *carrier);
    BuildMiniMap(canvas, window, player);

    controller.PlayWindow = &window;
    window.SetActive(false);
    return window;
}

}  // namespace gamescene
