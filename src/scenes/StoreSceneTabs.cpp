// The store's tab bar and its four panels: weapons, grenades, bank and supplies.
#include <array>
#include <string>

#include "data/WeaponProfile.h"
#include "models/ItemPictures.h"
#include "scenes/StoreSceneParts.h"
#include "store/CurrencyManager.h"
#include "store/GrenadeTab.h"
#include "store/StoreScreen.h"
#include "store/StoreTabs.h"
#include "store/SupplyTab.h"
#include "store/WeaponShowcase.h"
#include "store/WeaponsTab.h"

namespace storescene {
namespace {

using ui::Color;
using ui::Vec2;

// The alpha of 0.80 lets what lies behind a tab show through its panel, so the showroom pictures
// placed on it are marked opaque.
constexpr Color kTabPanelColor{0.08f, 0.10f, 0.13f, 0.80f};
constexpr Color kCardColor{0.13f, 0.16f, 0.20f, 0.95f};
constexpr Color kLabelColor{0.70f, 0.74f, 0.80f, 1};
// Idle button, selected button, idle icon and label, selected icon and label.
constexpr std::array<Color, 4> kTabColors{Color{0.20f, 0.24f, 0.30f, 1}, Color{0.86f, 0.42f, 0.12f, 1},
                                          Color{0.60f, 0.64f, 0.70f, 1}, Color{1.0f, 0.97f, 0.88f, 1}};
// Ten units narrower than kTabStep, which leaves a gap of 10 between neighbouring buttons.
constexpr Vec2 kTabSize{240, 70};
constexpr Vec2 kShowroomSize{420, 260};
// A supply's place in its card: the showroom's picture at its own proportions, and the still picture in it.
constexpr float kSupplyPictureTop = 76;
// Three fifths of kShowroomSize in both directions (420 x 0.6 = 252, 260 x 0.6 = 156), so the
// showroom's texture is not stretched. Change the two sizes together.
constexpr Vec2 kSupplyPictureSize{252, 156};
constexpr Vec2 kSupplyStillSize{220, 130};
// White at 2 percent: the button's own background is all but invisible, and the picture inside it
// is what the player sees.
constexpr Color kClearPlace{1, 1, 1, 0.02f};
constexpr float kTabTop = 108;
constexpr float kTabStep = 250;

// Both strings are turned into std::string when the bar is built, so neither pointer may be null.
struct TabLook {
    const char* caption;
    const char* icon;
};
// The position in this array is the tab's number: BuildTabs uses the same index for the look, the
// button and the number sent to StoreTabs::OnClick. The entries must therefore stay in StoreTabs'
// numbering. If kTabCount grows without a new entry here, the extra one holds null pointers.
constexpr std::array<TabLook, StoreTabs::kTabCount> kTabLooks{
    TabLook{"WEAPONS", "weapon_5"}, TabLook{"GRENADES", "weapon_10"}, TabLook{"BANK", "gold"}, TabLook{"SUPPLIES", models::kArmorPicture}};

// The four panels share one position and size, so they lie on top of each other. They start
// inactive, and none is visible until something activates it.
engine::GameObject& MakeTabPanel(engine::GameObject& canvas, const std::string& name) {
    engine::GameObject& panel = ui::MakePanel(canvas, name, ui::kTop, kPanelPosition, kPanelSize, kTabPanelColor).gameObject();
    panel.SetActive(false);
    return panel;
}

// Builds one row, a fixed label and an empty value beside it, and returns the value's text for the
// tab to fill. The label's object name swaps the first three letters of `name` for "Label":
// "TxtDamage" gives "LabelDamage". A name shorter than three characters would make substr throw.
engine::Text& Figure(engine::GameObject& parent, const std::string& label, const std::string& name, float y) {
    ui::MakeText(parent, "Label" + name.substr(3), label, ui::kTopLeft, {0, y}, {240, 50}, 28, engine::TextAnchor::MiddleLeft,
                 kLabelColor);
    return ui::MakeText(parent, name, "", ui::kTopLeft, {250, y}, {300, 50}, 30, engine::TextAnchor::MiddleLeft);
}

// The layout both item tabs share: the item on the left with the browse arrows, figures and offers on the right.
template <class Tab>
Tab& BuildItemPanel(engine::GameObject& panel, std::vector<engine::Ref<engine::GameObject>> Tab::*orderField,
                    const std::string& orderName, const Windows& windows) {
    // The component goes on the panel itself, and the rest of this function creates the widgets
    // and hands them to its fields. Tab has to derive from ItemTab and offer weaponNumbers and the
    // fields assigned below.
    auto& tab = panel.AddComponent<Tab>();
    // The weapons and grenade tabs name their list differently, so the caller passes a pointer to
    // the member, and this line picks it out of the new tab.
    auto& order = tab.*orderField;
    tab.TxtName = &ui::MakeText(panel, "TxtName", "", ui::kTopLeft, {90, 20}, {440, 60}, 42);
    tab.TxtName->bold = true;
    // Sits between the arrows: PREV covers 10 to 80, this group 90 to 530 and NEXT 540 to 610.
    engine::GameObject& list = ui::MakeGroup(panel, orderName, ui::kTopLeft, {90, 100}, {440, 280});
    // Entries are appended in the order of weaponNumbers, so index i in the list belongs to the
    // i-th number there. Code that pairs the two by index depends on this.
    for (const int32_t id : Tab::weaponNumbers) {
        // Each item's place shows the showroom's picture, where that item turns on the pedestal.
        engine::GameObject& entry = ui::MakeGroup(list, "weapon_" + std::to_string(id), ui::kCenter, {0, 0}, kShowroomSize);
        // The entries lie exactly over one another and are all left active here; choosing which
        // one is shown is not done by this builder.
        auto& picture = entry.AddComponent<engine::RawImage>();
        // Each entry names the same texture, so the item seen in it depends on what the showroom
        // is drawing, not on the entry.
        picture.texture = kShowroomTexture;
        // The showroom is cleared to its studio's colour: nothing of the panel shows through it.
        picture.opaque = true;
        picture.raycastTarget = false;
        order.emplace_back(&entry);
    }
    // The cast gives the target the same class as the operation, ItemTab, so this shared code fits
    // either tab. The word, not the object's name, is what OnClick receives.
    WordButton(panel, static_cast<ItemTab&>(tab), &ItemTab::OnClick, "PREV", "PREV", "<", ui::kTopLeft, {10, 190}, {70, 110}, ui::kSecondaryButtonColor, 44);
    WordButton(panel, static_cast<ItemTab&>(tab), &ItemTab::OnClick, "NEXT", "NEXT", ">", ui::kTopLeft, {540, 190}, {70, 110}, ui::kSecondaryButtonColor, 44);

    // Four rows 60 apart and 50 high: the last starts at 180 and ends at 230, inside the group's
    // 240. A fifth row would need a taller group, which would then run into the offer boxes at
    // 290.
    engine::GameObject& figures = ui::MakeGroup(panel, "Figures", ui::kTopLeft, {660, 20}, {560, 240});
    tab.TxtDamage = &Figure(figures, "DAMAGE", "TxtDamage", 0);
    tab.TxtRange = &Figure(figures, "RANGE", "TxtRange", 60);
    tab.TxtFireRate = &Figure(figures, "FIRE RATE", "TxtFireRate", 120);
    tab.TxtClipSize = &Figure(figures, "CLIP SIZE", "TxtClipSize", 180);

    // The price box and the ammo box below take the same rectangle, so no more than one of them
    // should be active at a time.
    engine::GameObject& priceBox = ui::MakePanel(panel, "priceBox", ui::kTopLeft, {640, 290}, {580, 180}, kCardColor).gameObject();
    ui::MakeText(priceBox, "LabelPrice", "PRICE", ui::kTopLeft, {20, 20}, {160, 50}, 28, engine::TextAnchor::MiddleLeft, kLabelColor);
    ui::MakeImage(priceBox, "IconGold", "gold", ui::kTopLeft, {190, 25}, {40, 40});
    tab.TxtPrice = &ui::MakeText(priceBox, "TxtPrice", "", ui::kTopLeft, {240, 20}, {200, 50}, 34, engine::TextAnchor::MiddleLeft,
                                 ui::kAccentText);
    WordButton(priceBox, static_cast<ItemTab&>(tab), &ItemTab::OnClick, "BUY", "BUY", "BUY", ui::kBottom, {0, -16}, {260, 70});

    engine::GameObject& ammoBox = ui::MakePanel(panel, "ammoBox", ui::kTopLeft, {640, 290}, {580, 180}, kCardColor).gameObject();
    ui::MakeText(ammoBox, "LabelAmmo", "AMMO", ui::kTopLeft, {20, 14}, {120, 44}, 28, engine::TextAnchor::MiddleLeft, kLabelColor);
    tab.TxtAmmo = &ui::MakeText(ammoBox, "TxtAmmo", "", ui::kTopLeft, {140, 14}, {150, 44}, 32, engine::TextAnchor::MiddleLeft);
    tab.TxtAmmoToAdd = &ui::MakeText(ammoBox, "TxtAmmoToAdd", "", ui::kTopLeft, {300, 14}, {120, 44}, 32,
                                     engine::TextAnchor::MiddleLeft, ui::kAccentText);
    ui::MakeText(ammoBox, "LabelAmmoPrice", "PRICE", ui::kTopLeft, {20, 64}, {120, 44}, 28, engine::TextAnchor::MiddleLeft,
                 kLabelColor);
    ui::MakeImage(ammoBox, "IconCash", "cash", ui::kTopLeft, {140, 68}, {36, 36});
    tab.TxtAmmoPrice = &ui::MakeText(ammoBox, "TxtAmmoPrice", "", ui::kTopLeft, {186, 64}, {200, 44}, 32,
                                     engine::TextAnchor::MiddleLeft, ui::kAccentText);
    ui::MakeImage(ammoBox, "IconAmmo", models::kAmmoBoxPicture, ui::kTopRight, {-30, 8}, {120, 76}).raycastTarget = false;
    WordButton(ammoBox, static_cast<ItemTab&>(tab), &ItemTab::OnClick, "ADD", "ADD", "ADD AMMO", ui::kBottomRight, {-16, -16}, {220, 64});
    // Hidden from the start because it covers the price box. It is switched off after its children
    // are built, which leaves them active themselves, ready to appear with the box.
    ammoBox.SetActive(false);

    tab.priceBox = &priceBox;
    tab.ammoBox = &ammoBox;
    // The two windows come from the caller and are shared by the weapons, grenade and supply tabs;
    // none of them gets a copy of its own.
    tab.OutOfCashWindow = windows.OutOfCashWindow;
    tab.OutOfGoldhWindow = windows.OutOfGoldhWindow;
    return tab;
}

// A supply's place in its card: its picture turning on the pedestal while it is the one shown, its still
// picture otherwise; pressing the place puts that supply on the pedestal.
struct SupplyPictures {
    // Both objects are children of the same button, so either can be hidden while the place goes
    // on taking presses.
    engine::GameObject* turning;
    engine::GameObject* still;
};

// Makes the button first and lays both pictures inside it, then returns them so the caller can
// store them in the supply's own pair of fields. Both come back active; which one to show is left
// to the tab.
SupplyPictures MakeSupplyPicture(engine::GameObject& card, SupplyTab& supply, const std::string& name, const std::string& word,
                                 const char* sprite) {
    // The caption is empty because the pictures fill the place. `name` labels the object, while
    // `word` is what tells SupplyTab::OnClick which supply was pressed.
    engine::Button& place = WordButton(card, supply, &SupplyTab::OnClick, name, word, "", ui::kTop, {0, kSupplyPictureTop},
                                       kSupplyPictureSize, kClearPlace);
    auto& turning = ui::MakeGroup(place.gameObject(), "Turning", ui::kCenter, {0, 0}, kSupplyPictureSize);
    auto& picture = turning.AddComponent<engine::RawImage>();
    picture.texture = kShowroomTexture;
    picture.opaque = true;
    // Neither picture takes pointer hits; they lie over the button, and the press has to reach it.
    picture.raycastTarget = false;
    engine::Image& still = ui::MakeImage(place.gameObject(), "Still", sprite, ui::kCenter, {0, 0}, kSupplyStillSize);
    still.raycastTarget = false;
    return {&turning, &still.gameObject()};
}

// Lays out two cards side by side, armor on the left priced in gold and health kits on the right
// priced in cash. One SupplyTab on the panel serves both, and its single OnClick tells them apart
// by the word: BUY for armor, ADD for a kit.
void BuildSupplyPanel(engine::GameObject& panel, const Windows& windows, engine::GameObject& supplyObj) {
    auto& supply = panel.AddComponent<SupplyTab>();
    supply.supplyObj = &supplyObj;
    // Links the pedestal back to the tab. The WeaponShowcase must already be on supplyObj at this
    // point; if it is not, the link is skipped silently and the rest of the panel is still built.
    if (auto* showcase = supplyObj.GetComponent<WeaponShowcase>()) showcase->supplies = &supply;

    engine::GameObject& armor = ui::MakePanel(panel, "ArmorOffer", ui::kTopLeft, {40, 30}, {560, 440}, kCardColor).gameObject();
    ui::MakeText(armor, "TxtArmorTitle", "ARMOR", ui::kTop, {0, 16}, {500, 56}, 40).bold = true;
    const SupplyPictures armorPictures = MakeSupplyPicture(armor, supply, "ShowArmor", "SHOWARMOR", models::kArmorPicture);
    supply.armorTurning = armorPictures.turning;
    supply.armorStill = armorPictures.still;
    ui::MakeText(armor, "TxtArmorInfo", "Takes the edge off every hit. Bought once, kept for good.", ui::kTop, {0, 236},
                 {500, 56}, 24);
    // Has the same rectangle as purchasedBox below. The two are alternatives: the offer before
    // armor is bought, the word PURCHASED after.
    engine::GameObject& priceBox = ui::MakeGroup(armor, "priceBox", ui::kBottom, {0, -20}, {520, 120});
    ui::MakeImage(priceBox, "IconGold", "gold", ui::kTopLeft, {150, 5}, {40, 40});
    // The figure comes from SupplyTab's constant rather than from a number typed here, so the
    // label follows a change to it. It is written once, when the scene is built.
    ui::MakeText(priceBox, "TxtArmorPrice", std::to_string(SupplyTab::kArmorPrice), ui::kTopLeft, {200, 0}, {160, 50}, 34,
                 engine::TextAnchor::MiddleLeft, ui::kAccentText);
    WordButton(priceBox, supply, &SupplyTab::OnClick, "BUY", "BUY", "BUY", ui::kBottom, {0, 0}, {260, 64});
    engine::GameObject& purchasedBox = ui::MakeGroup(armor, "purchasedBox", ui::kBottom, {0, -20}, {520, 120});
    ui::MakeText(purchasedBox, "TxtPurchased", "PURCHASED", ui::kCenter, {0, 0}, {500, 80}, 40, engine::TextAnchor::MiddleCenter,
                 ui::kAccentText)
        .bold = true;
    purchasedBox.SetActive(false);

    // The negative x moves the card in from the right edge, mirroring the armor card's 40 from the
    // left.
    engine::GameObject& health = ui::MakePanel(panel, "HealthOffer", ui::kTopRight, {-40, 30}, {560, 440}, kCardColor).gameObject();
    ui::MakeText(health, "TxtHealthTitle", "HEALTH KIT", ui::kTop, {0, 16}, {500, 56}, 40).bold = true;
    const SupplyPictures healthPictures = MakeSupplyPicture(health, supply, "ShowHealth", "SHOWKIT", models::kHealthKitPicture);
    supply.healthTurning = healthPictures.turning;
    supply.healthStill = healthPictures.still;
    // The picture above ends at 76 + 156 = 232, so this line at 234 follows directly below it.
    // Moving kSupplyPictureTop or the picture's height means moving the texts of both cards.
    ui::MakeText(health, "TxtHealthInfo", "Use one in the field to heal up.", ui::kTop, {0, 234}, {500, 32}, 22);
    ui::MakeText(health, "LabelMediCount", "YOU HAVE", ui::kTop, {-70, 266}, {200, 32}, 24, engine::TextAnchor::MiddleRight,
                 kLabelColor);
    // Kept by the tab because the number changes; it stays blank until SupplyTab writes it. Its
    // left edge is 40 right of the card's middle, 10 past the end of the right-aligned label.
    supply.TxtMediCount = &ui::MakeText(health, "TxtMediCount", "", ui::kTop, {110, 264}, {140, 36}, 30, engine::TextAnchor::MiddleLeft);
    ui::MakeImage(health, "IconCash", "cash", ui::kBottom, {-60, -94}, {36, 36});
    ui::MakeText(health, "TxtHealthPrice", std::to_string(SupplyTab::kHealthKitPrice), ui::kBottom, {20, -88}, {120, 50}, 34,
                 engine::TextAnchor::MiddleLeft, ui::kAccentText);
    WordButton(health, supply, &SupplyTab::OnClick, "ADD", "ADD", "ADD", ui::kBottom, {0, -20}, {260, 64});

    supply.priceBox = &priceBox;
    supply.purchasedBox = &purchasedBox;
    supply.OutOfCashWindow = windows.OutOfCashWindow;
    supply.OutOfGoldhWindow = windows.OutOfGoldhWindow;
}

// The bank has no component of its own: the exchange button calls CurrencyManager, and the two
// free offers call StoreScreen. BuildSponsorRow later adds its buttons to this same panel.
void BuildBankPanel(engine::GameObject& panel, StoreScreen& screen, CurrencyManager& currency) {
    ui::MakeText(panel, "TxtBankTitle", "BANK", ui::kTop, {0, 20}, {600, 60}, 44, engine::TextAnchor::MiddleCenter, ui::kAccentText)
        .bold = true;
    ui::MakeText(panel, "TxtRates", "EXCHANGE RATES", ui::kTop, {0, 100}, {800, 44}, 30);
    // The rates and the minimum are plain text, not read from CurrencyManager. A change to the
    // exchange has to be repeated here by hand.
    ui::MakeText(panel, "TxtRateCashToGold", "100 CASH -> 1 GOLD  (you need at least 1000 cash in hand)", ui::kTop, {0, 150},
                 {1000, 40}, 26, engine::TextAnchor::MiddleCenter, kLabelColor);
    ui::MakeText(panel, "TxtRateGoldToCash", "1 GOLD -> 100 CASH", ui::kTop, {0, 195}, {1000, 40}, 26,
                 engine::TextAnchor::MiddleCenter, kLabelColor);
    // The word sent is "EXCHANG", separate from the caption "EXCHANGE"; editing the caption leaves
    // the word as it is.
    WordButton(panel, currency, &CurrencyManager::OnClick, "BankExchange", "EXCHANG", "EXCHANGE", ui::kTop, {0, 248}, {320, 66});
    // This row covers 334 to 400, between the exchange button, which ends at 314, and the sponsor
    // row, which starts at 428. There is little room to move it down.
    WordButton(panel, screen, &StoreScreen::OnClick, "BankFreeCash", "FREECASH", "FREE CASH +500", ui::kTop, {-250, 334}, {400, 66},
               ui::kSecondaryButtonColor);
    WordButton(panel, screen, &StoreScreen::OnClick, "BankFreeGold", "FREEGOLD", "FREE GOLD +5", ui::kTop, {250, 334}, {400, 66},
               ui::kSecondaryButtonColor);
}

}  // namespace

// Builds the four panels first, then the bar that refers to them. The three pedestal objects
// should already carry their WeaponShowcase, or they are not linked to their tabs. No tab is
// selected here: the panels are inactive and the buttons have idle colours. The returned component
// gives BuildSponsorRow the bank's panel and button.
StoreTabs& BuildTabs(engine::GameObject& canvas, StoreScreen& screen, CurrencyManager& currency, const Windows& windows,
                     engine::GameObject& weaponsObj, engine::GameObject& grenadeObj, engine::GameObject& supplyObj) {
    engine::GameObject& weapons = MakeTabPanel(canvas, "WeaponsTab");
    auto& weaponsTab = BuildItemPanel<WeaponsTab>(weapons, &WeaponsTab::weaponsOrder, "weaponsOrder", windows);
    weaponsTab.weaponsObj = &weaponsObj;
    // The item showcases are linked through `tab`, while the supply pedestal uses `supplies`. A
    // missing showcase is passed over without an error.
    if (auto* showcase = weaponsObj.GetComponent<WeaponShowcase>()) showcase->tab = &weaponsTab;
    engine::GameObject& grenades = MakeTabPanel(canvas, "GrenadeTab");
    auto& grenadeTab = BuildItemPanel<GrenadeTab>(grenades, &GrenadeTab::grenadeOrder, "grenadeOrder", windows);
    grenadeTab.grenadeObj = &grenadeObj;
    if (auto* showcase = grenadeObj.GetComponent<WeaponShowcase>()) showcase->tab = &grenadeTab;
    engine::GameObject& bank = MakeTabPanel(canvas, "BankTab");
    BuildBankPanel(bank, screen, currency);
    engine::GameObject& supplies = MakeTabPanel(canvas, "SupplyTab");
    BuildSupplyPanel(supplies, windows, supplyObj);

    // The 4 is the number of tabs written out; it has to grow with StoreTabs::kTabCount for the
    // bar to keep spanning its buttons.
    engine::GameObject& bar = ui::MakeGroup(canvas, "TabBar", ui::kTopLeft, {20, kTabTop}, {4 * kTabStep, kTabSize.y});
    auto& tabs = bar.AddComponent<StoreTabs>();
    tabs.WeaponsTab = &weapons;
    tabs.GrenadeTab = &grenades;
    tabs.BankTab = &bank;
    tabs.SupplyTab = &supplies;
    // The same colours used to draw the idle state below, so the component and this builder agree
    // on what idle looks like.
    tabs.color = kTabColors;
    for (int32_t tab = 0; tab < StoreTabs::kTabCount; ++tab) {
        const auto slot = static_cast<size_t>(tab);
        const std::string number = std::to_string(tab);
        // The caption is left empty so that no centred "Text" child is made; the icon and label
        // below take its place.
        engine::Button& button = ui::MakeSoundButton(bar, "Buttons_" + number, "", ui::kTopLeft,
                                                {static_cast<float>(tab) * kTabStep, 0}, kTabSize, kTabColors[0]);
        // The number is captured by value, so each button keeps its own index after the loop moves
        // on.
        ui::BindNumber(button, tabs, &StoreTabs::OnClick, tab);
        // The icon covers 14 to 62 and the label 70 to 230, within the button's 240.
        engine::Image& icon = ui::MakeImage(button.gameObject(), "Icons_" + number, kTabLooks[slot].icon, ui::kLeft, {14, 0},
                                            {48, 48}, kTabColors[2]);
        icon.raycastTarget = false;
        engine::Text& label = ui::MakeText(button.gameObject(), "Txts_" + number, kTabLooks[slot].caption, ui::kLeft, {70, 0},
                                           {160, 60}, 28, engine::TextAnchor::MiddleLeft, kTabColors[2]);
        label.bold = true;
        // Holds the button's background image, not its Button component. Code that needs the
        // Button, such as BuildSponsorRow, gets it from the image with GetComponent.
        tabs.Buttons[slot] = button.gameObject().GetComponent<engine::Image>();
        tabs.Icons[slot] = &icon;
        tabs.Txts[slot] = &label;
    }
    return tabs;
}

}  // namespace storescene
