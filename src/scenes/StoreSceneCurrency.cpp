// The store's top-bar counters and rank, and the currency-exchange panel.
#include "menus/DialogCover.h"
#include "scenes/StoreSceneParts.h"
#include "store/CurrencyManager.h"
#include "store/RankManager.h"
#include "store/StoreScreen.h"

namespace storescene {
namespace {

constexpr ui::Color kBarBack{0.2f, 0.22f, 0.26f, 1};

}  // namespace

// Both counters start empty; the CurrencyManager on the group gets pointers to them. The manager
// is returned because the scene still has to give it the out-of-currency windows and the exchange
// panel.
CurrencyManager& BuildCurrencyDisplay(engine::GameObject& canvas) {
    engine::GameObject& display = ui::MakeGroup(canvas, "CurrencyDisplay", ui::kTopLeft, {460, 10}, {630, 76});
    auto& currency = display.AddComponent<CurrencyManager>();
    ui::MakeImage(display, "IconCash", "cash", ui::kLeft, {0, 0}, {40, 40});
    currency.TxtCash = &ui::MakeText(display, "TxtCash", "", ui::kLeft, {44, 0}, {130, 56}, 32, engine::TextAnchor::MiddleLeft);
    // The gaps in this row are kept for the scene's "+" buttons, which belong to the layout. The
    // group starts at 460, so the cash text ends at 460 + 44 + 130 = 634, the button there covers
    // 640 to 688, and this icon starts at 700. Moving one means moving the other.
    ui::MakeImage(display, "IconGold", "gold", ui::kLeft, {240, 0}, {40, 40});
    currency.TxtGold = &ui::MakeText(display, "TxtGold", "", ui::kLeft, {284, 0}, {130, 56}, 32, engine::TextAnchor::MiddleLeft,
                                     ui::kAccentText);
    // The handler receives the word EXCHANG, not the caption, so the two spellings are
    // independent.
    WordButton(display, currency, &CurrencyManager::OnClick, "BtnExchange", "EXCHANG", "EXCHANGE", ui::kLeft, {480, 0}, {140, 56},
               ui::kSecondaryButtonColor, 22);
    return currency;
}

// Nothing is returned: the RankManager on the group holds all it needs. The group ends at 175 +
// 270 = 445, short of the currency group at 460.
void BuildRankDisplay(engine::GameObject& canvas) {
    engine::GameObject& display = ui::MakeGroup(canvas, "RankDisplay", ui::kTopLeft, {175, 10}, {270, 76});
    auto& rank = display.AddComponent<RankManager>();
    ui::MakeImage(display, "IconStar", "star", ui::kLeft, {0, 0}, {48, 48});
    rank.TxtName = &ui::MakeText(display, "TxtName", "", ui::kTopLeft, {56, 2}, {140, 34}, 24, engine::TextAnchor::MiddleLeft);
    ui::MakeText(display, "LabelRank", "RANK", ui::kTopRight, {-50, 2}, {70, 34}, 20, engine::TextAnchor::MiddleRight,
                 ui::kAccentText);
    rank.TxtRank = &ui::MakeText(display, "TxtRank", "", ui::kTopRight, {0, 2}, {46, 34}, 26, engine::TextAnchor::MiddleRight,
                                 ui::kAccentText);
    // Same place and size as the bar, and made first, so it shows wherever the bar is not filled.
    ui::MakePanel(display, "BarBackground", ui::kBottomLeft, {56, -10}, {214, 16}, kBarBack).raycastTarget = false;
    engine::Image& bar = ui::MakePanel(display, "Bar", ui::kBottomLeft, {56, -10}, {214, 16}, ui::kAccentText);
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.raycastTarget = false;
    rank.Bar = &bar;
}

engine::GameObject& BuildExchangePanel(engine::GameObject& canvas, CurrencyManager& currency) {
    engine::GameObject& panel = ui::MakePanel(canvas, "CurrencyExchang", ui::kTop, {0, 200}, {760, 470}, ui::kDialogColor).gameObject();
    panel.AddComponent<DialogCover>();
    ui::MakeText(panel, "TxtExchangeTitle", "CURRENCY EXCHANGE", ui::kTop, {0, 20}, {700, 60}, 40, engine::TextAnchor::MiddleCenter,
                 ui::kAccentText)
        .bold = true;
    // The rate here is only caption text; the handler is told just the word.
    WordButton(panel, currency, &CurrencyManager::OnClick, "CASHTOGOLD", "CASHTOGOLD", "100 CASH -> 1 GOLD", ui::kTop, {0, 110},
               {480, 76});
    ui::MakeText(panel, "TxtCashToGoldNote", "Needs at least 1000 cash in hand.", ui::kTop, {0, 192}, {700, 36}, 22);
    WordButton(panel, currency, &CurrencyManager::OnClick, "GOLDTOCASH", "GOLDTOCASH", "1 GOLD -> 100 CASH", ui::kTop, {0, 250},
               {480, 76});
    WordButton(panel, currency, &CurrencyManager::OnClick, "BtnCloseExchange", "CLOSE", "CLOSE", ui::kBottom, {0, -24}, {240, 66},
               ui::kSecondaryButtonColor);
    // Starts hidden; the scene gives the returned panel to both the tabs and the currency manager.
    panel.SetActive(false);
    return panel;
}

}  // namespace storescene
