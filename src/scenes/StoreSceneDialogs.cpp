// The store's dialogs: out of cash, out of gold, the two free-credit panels with their offer and result,
// and the word about an action the save refused.
#include "scenes/StoreSceneParts.h"
#include "store/FreeCreadits.h"
#include "store/OutOfCurrency.h"
#include "store/PurchaseRefused.h"

namespace storescene {
namespace {

constexpr ui::Vec2 kDialogSize{620, 420};
// Two of these fit side by side in a dialog: 30 + 260 + 40 + 260 + 30 = 620.
constexpr ui::Vec2 kDialogButtonSize{260, 66};

// One FreeCreadits on the window serves two groups laid over each other, the offer and the result.
// It gets pointers to both, and to the result's two empty texts, which are filled later.
engine::GameObject& BuildFreeCreditPanel(engine::GameObject& canvas, const std::string& name, const std::string& title,
                                         const std::string& word, const std::string& offer, const std::string& icon) {
    const ui::Dialog dialog = ui::MakeDialog(canvas, name, title, kDialogSize);
    auto& credits = dialog.window.AddComponent<FreeCreadits>();
    // Cuts six characters off the end without checking them, so the name must end in "Window":
    // "FreeCashWindow" gives "FreeCash", and the buttons become "WatchFreeCash",
    // "BtnCloseFreeCash" and "BtnOkFreeCash".
    const std::string suffix = name.substr(0, name.size() - std::string("Window").size());

    // Starts below the title and reaches the bottom of the dialog: 90 + 330 = 420.
    engine::GameObject& offerGroup = ui::MakeGroup(dialog.panel, "DialogWindow", ui::kTop, {0, 90}, {kDialogSize.x, 330});
    ui::MakeImage(offerGroup, "IconReward", icon, ui::kTop, {0, 0}, {72, 72});
    ui::MakeText(offerGroup, "TxtOffer", offer, ui::kTop, {0, 84}, {560, 80}, 28);
    WordButton(offerGroup, credits, &FreeCreadits::OnClick, "Watch" + suffix, word, "WATCH VIDEO", ui::kBottomLeft, {30, -24},
               kDialogButtonSize);
    WordButton(offerGroup, credits, &FreeCreadits::OnClick, "BtnClose" + suffix, "CLOSE", "NO THANKS", ui::kBottomRight, {-30, -24},
               kDialogButtonSize, ui::kSecondaryButtonColor);

    // Takes the same rectangle as the offer, so only one of the two groups should be active at a
    // time.
    engine::GameObject& alert = ui::MakeGroup(dialog.panel, "AlertWindow", ui::kTop, {0, 90}, {kDialogSize.x, 330});
    credits.TxtTitle = &ui::MakeText(alert, "TxtTitle", "", ui::kTop, {0, 10}, {560, 60}, 38, engine::TextAnchor::MiddleCenter,
                                     ui::kAccentText);
    credits.TxtMessage = &ui::MakeText(alert, "TxtMessage", "", ui::kTop, {0, 90}, {560, 80}, 30);
    // Sends the same word as NO THANKS, so the handler cannot tell the two buttons apart.
    WordButton(alert, credits, &FreeCreadits::OnClick, "BtnOk" + suffix, "CLOSE", "OK", ui::kBottom, {0, -24}, kDialogButtonSize);

    credits.DialogWindow = &offerGroup;
    credits.AlertWindow = &alert;
    // Both groups start hidden, so opening the window alone shows neither; one of them has to be
    // activated as well.
    offerGroup.SetActive(false);
    alert.SetActive(false);
    return dialog.window;
}

// `tag` names the dialog's buttons ("BtnCloseOutOfCash").
engine::GameObject& BuildOutOfCurrencyDialog(engine::GameObject& canvas, const std::string& name, const std::string& tag,
                                             const std::string& title, const std::string& message, const std::string& freeWord,
                                             const std::string& freeCaption, const Windows& windows) {
    const ui::Dialog dialog = ui::MakeDialog(canvas, name, title, kDialogSize);
    auto& outOf = dialog.window.AddComponent<OutOfCurrency>();
    // The pointers are copied now, not looked up on a press, so the free-credit windows must
    // already be built; otherwise these stay null.
    outOf.FreeCashWindow = windows.FreeCashWindow;
    outOf.FreeGoldWindow = windows.FreeGoldWindow;
    ui::MakeText(dialog.panel, "TxtMessage", message, ui::kTop, {0, 100}, {560, 80}, 28);
    // With centres 150 to either side and a width of 260, this pair keeps a gap of 40 in the
    // middle.
    WordButton(dialog.panel, outOf, &OutOfCurrency::OnClick, "BtnAddMore" + tag, "ADDMORE", "BANK", ui::kTop, {-150, 210},
               kDialogButtonSize);
    WordButton(dialog.panel, outOf, &OutOfCurrency::OnClick, "BtnFree" + tag, freeWord, freeCaption, ui::kTop, {150, 210},
               kDialogButtonSize);
    WordButton(dialog.panel, outOf, &OutOfCurrency::OnClick, "BtnClose" + tag, "CLOSE", "CLOSE", ui::kBottom, {0, -24},
               kDialogButtonSize, ui::kSecondaryButtonColor);
    return dialog.window;
}

}  // namespace

// Must run before BuildOutOfCurrencyDialogs, which copies the two pointers set here. The amounts
// in the offers are only text: changing them here does not change what is paid out.
void BuildFreeCreditPanels(engine::GameObject& canvas, Windows& windows) {
    windows.FreeCashWindow = &BuildFreeCreditPanel(canvas, "FreeCashWindow", "FREE CASH", "CASH",
                                                   "Watch a short video and earn 500 war cash.", "cash");
    windows.FreeGoldWindow = &BuildFreeCreditPanel(canvas, "FreeGoldWindow", "FREE GOLD", "GOLD",
                                                   "Watch a short video and earn 5 gold coins.", "gold");
}

// Reads the free-credit pointers from the same struct into which it writes its own two windows.
// Both dialogs get both free windows and differ in their texts and in the word their free button
// sends.
void BuildOutOfCurrencyDialogs(engine::GameObject& canvas, Windows& windows) {
    windows.OutOfCashWindow = &BuildOutOfCurrencyDialog(canvas, "OutOfCashWindow", "OutOfCash", "OUT OF CASH",
                                                        "You do not have enough war cash for that.", "FREECASH", "FREE CASH",
                                                        windows);
    windows.OutOfGoldhWindow = &BuildOutOfCurrencyDialog(canvas, "OutOfGoldhWindow", "OutOfGold", "OUT OF GOLD",
                                                         "You do not have enough gold for that.", "FREEGOLD", "FREE GOLD",
                                                         windows);
}

void BuildPurchaseRefusedDialog(engine::GameObject& canvas) {
    const ui::Dialog dialog = ui::MakeDialog(canvas, "NotSavedWindow", "NOT SAVED", kDialogSize);
    // Sits on the canvas rather than on the dialog's window as in the other dialogs, so it stays
    // active while the window is hidden.
    auto& refused = canvas.AddComponent<PurchaseRefused>();
    refused.NotSavedWindow = &dialog.window;
    // Empty until there is a reason to show. It may run to 100 + 200 = 300, clear of the button,
    // whose top is at 420 - 24 - 66 = 330.
    refused.TxtMessage = &ui::MakeText(dialog.panel, "TxtMessage", "", ui::kTop, {0, 100}, {560, 200}, 28);
    WordButton(dialog.panel, refused, &PurchaseRefused::OnClick, "BtnCloseNotSaved", "CLOSE", "OK", ui::kBottom, {0, -24},
               kDialogButtonSize);
}

}  // namespace storescene
