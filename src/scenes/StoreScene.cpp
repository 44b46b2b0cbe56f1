// The store scene: frame, tab bar and panels, counters, rank, dialogs, free credits, showroom and music.
#include "ads/AdController.h"
#include "platform/engine/render/Camera.h"
#include "scenes/KeyShortcut.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneParts.h"
#include "scenes/StoreSceneParts.h"
#include "store/CurrencyManager.h"
#include "store/StoreScreen.h"
#include "store/StoreTabs.h"

namespace {

constexpr int kDialogCanvasOrder = 10;
constexpr ui::Vec2 kFrameButtonSize{140, 64};

constexpr float kTopBarHeight = 96;
// The store's backdrop is sky behind a veil, its clouds drifting slowly: a new picture on every other frame
// of the showroom's, so the frames between draw no world at all.
constexpr int kBackdropFramesPerPicture = 2 * storescene::kShowroomFramesPerPicture;

void BuildFrameButtons(engine::GameObject& canvas, StoreScreen& screen) {
    using storescene::WordButton;
    WordButton(canvas, screen, &StoreScreen::OnClick, "BACK", "BACK", "BACK", ui::kTopLeft, {20, 16}, kFrameButtonSize,
               ui::kSecondaryButtonColor);
    WordButton(canvas, screen, &StoreScreen::OnClick, "PLAY", "PLAY", "PLAY", ui::kTopRight, {-20, 16}, kFrameButtonSize);
    // Beside the cash and gold counters of the top bar.
    WordButton(canvas, screen, &StoreScreen::OnClick, "BtnFreeCash", "FREECASH", "+", ui::kTopLeft, {640, 24}, {48, 48},
               ui::kButtonColor, 34);
    WordButton(canvas, screen, &StoreScreen::OnClick, "BtnFreeGold", "FREEGOLD", "+", ui::kTopLeft, {880, 24}, {48, 48},
               ui::kButtonColor, 34);
    WordButton(canvas, screen, &StoreScreen::OnClick, "MOREGAMES", "MOREGAMES", "MORE GAMES", ui::kTopRight, {-20, 108},
               {190, 64}, ui::kSecondaryButtonColor, 24);
}

}  // namespace

void BuildStoreScene(engine::Scene& scene) {
    scenes::MakeBackdropCamera(scene).GetComponent<engine::Camera>()->framesPerPicture = kBackdropFramesPerPicture;
    engine::GameObject& bgMusic = scenes::MakeMusic(scene);
    engine::GameObject& weaponsObj = storescene::BuildWeaponsShowroom(scene);
    engine::GameObject& grenadeObj = storescene::BuildGrenadeShowroom(scene);
    engine::GameObject& supplyObj = storescene::BuildSupplyShowroom(scene);

    engine::GameObject& canvas = ui::MakeCanvas(scene);
    ui::MakeStretchedPanel(canvas, "Background", {0.09f, 0.10f, 0.12f, 0.35f}).raycastTarget = false;
    // The store is laid out whole at the reference shape, centred on screens of other shapes.
    engine::GameObject& layout = ui::MakeReferenceLayout(canvas, "StoreLayout");
    // The bar runs the layout's whole width, under the corner buttons.
    engine::Image& topBar = ui::MakePanel(layout, "TopBar", ui::kTop, {0, 0}, {0, kTopBarHeight}, {0.05f, 0.06f, 0.08f, 0.95f});
    auto& barRect = *topBar.gameObject().GetComponent<engine::RectTransform>();
    barRect.anchorMin = {0, 0};
    barRect.anchorMax = {1, 0};
    auto& screen = canvas.AddComponent<StoreScreen>();
    AddKeyShortcut(canvas, engine::KeyCode::Escape, screen, &StoreScreen::OnClick, "BACK");
    screen.bgMusic = &bgMusic;
    BuildFrameButtons(layout, screen);
    storescene::BuildRankDisplay(layout);
    CurrencyManager& currency = storescene::BuildCurrencyDisplay(layout);

    engine::GameObject& dialogs = ui::MakeCanvas(scene, "DialogCanvas", kDialogCanvasOrder);
    storescene::Windows windows;
    storescene::BuildFreeCreditPanels(dialogs, windows);
    storescene::BuildOutOfCurrencyDialogs(dialogs, windows);
    storescene::BuildPurchaseRefusedDialog(dialogs);
    screen.FreeCashWindow = windows.FreeCashWindow;
    screen.FreeGoldWindow = windows.FreeGoldWindow;
    currency.OutOfCashWindow = windows.OutOfCashWindow;
    currency.OutOfGoldhWindow = windows.OutOfGoldhWindow;

    StoreTabs& tabs = storescene::BuildTabs(layout, screen, currency, windows, weaponsObj, grenadeObj, supplyObj);
    // Built after the panels so it is drawn over them; the tab row stays free to close it.
    engine::GameObject& exchange = storescene::BuildExchangePanel(layout, currency);
    tabs.CurrencyExchang = &exchange;
    currency.CurrencyExchangWindow = &exchange;

    screen.LoadingWindow = &ui::MakeLoadingWindow(dialogs);
    engine::GameObject& ads = scenes::MakeAdController(scene);
    storescene::BuildSponsorRow(scene, tabs, *ads.GetComponent<AdController>());
}
