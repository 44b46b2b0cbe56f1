// The builders the store scene is made of, one file each: tabs, currency and rank, dialogs, free credits.
#pragma once

#include <string>

#include "scenes/UiKit.h"

class AdController;
class CurrencyManager;
class StoreScreen;
class StoreTabs;

namespace storescene {

// Area of the tab panels, below the top bar and the tab row and above the banner.
inline constexpr ui::Vec2 kPanelPosition{0, 190};
inline constexpr ui::Vec2 kPanelSize{1240, 500};
// The picture the showroom camera films and the item panels show.
inline constexpr const char* kShowroomTexture = "showroom";
// The turntable is slow (a degree and a half between pictures at 60 frames a second): a new picture every
// third frame turns it as smoothly.
inline constexpr int kShowroomFramesPerPicture = 3;

// The windows that several parts of the store open.
struct Windows {
    engine::GameObject* OutOfCashWindow = nullptr;
    engine::GameObject* OutOfGoldhWindow = nullptr;
    engine::GameObject* FreeCashWindow = nullptr;
    engine::GameObject* FreeGoldWindow = nullptr;
    engine::GameObject* CurrencyExchang = nullptr;
};

// A button with the click sound, bound to an action word of its screen.
template <class T>
engine::Button& WordButton(engine::GameObject& parent, T& target, void (T::*operation)(const std::string&), const std::string& name,
                           const std::string& word, const std::string& caption, ui::Vec2 anchor, ui::Vec2 position, ui::Vec2 size,
                           ui::Color color = ui::kButtonColor, int fontSize = 30) {
    engine::Button& button = ui::MakeSoundButton(parent, name, caption, anchor, position, size, color, fontSize);
    ui::BindWord(button, target, operation, word);
    return button;
}

// The weapons, grenade, supply and bank panels and the tab bar that switches them.
StoreTabs& BuildTabs(engine::GameObject& canvas, StoreScreen& screen, CurrencyManager& currency, const Windows& windows,
                     engine::GameObject& weaponsObj, engine::GameObject& grenadeObj, engine::GameObject& supplyObj);
// The showroom objects of the weapons, grenade and supplies tabs, in front of the camera; inactive until a tab
// shows them.
engine::GameObject& BuildWeaponsShowroom(engine::Scene& scene);
engine::GameObject& BuildGrenadeShowroom(engine::Scene& scene);
engine::GameObject& BuildSupplyShowroom(engine::Scene& scene);
// The top bar's counters, the exchange panel and the rank display.
CurrencyManager& BuildCurrencyDisplay(engine::GameObject& canvas);
engine::GameObject& BuildExchangePanel(engine::GameObject& canvas, CurrencyManager& currency);
void BuildRankDisplay(engine::GameObject& canvas);
// The bank's sponsor videos: the ad controller's shows and the directly used ad networks (made here).
void BuildSponsorRow(engine::Scene& scene, StoreTabs& tabs, AdController& controller);
// The out-of-cash and out-of-gold dialogs (inactive) and the two free-credit panels (inactive).
void BuildOutOfCurrencyDialogs(engine::GameObject& canvas, Windows& windows);
void BuildFreeCreditPanels(engine::GameObject& canvas, Windows& windows);
// The dialog that says why the save refused an action (inactive until one is refused).
void BuildPurchaseRefusedDialog(engine::GameObject& canvas);

}  // namespace storescene
