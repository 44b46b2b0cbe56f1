// The cash and gold counters and the exchange between the two currencies.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "store/StorePurchase.h"

class CurrencyManager : public engine::Component {
public:
    // Cash to gold needs a stock of 1000 cash in hand although one exchange takes only 100.
    static constexpr int32_t kCashToGoldThreshold = 1000;
    static constexpr int32_t kCashPerGold = 100;
    static constexpr int32_t kGoldPerExchange = 1;
    static constexpr int kCounterDigits = 6;

    // The display that other parts of the store redraw; empty when its scene is gone.
    static engine::Ref<CurrencyManager> instance;

    engine::Ref<engine::GameObject> CurrencyExchangWindow;
    engine::Ref<engine::GameObject> OutOfCashWindow;
    engine::Ref<engine::GameObject> OutOfGoldhWindow;
    engine::Ref<engine::Text> TxtCash;
    engine::Ref<engine::Text> TxtGold;

    void Start() override;

    void UpdateTxt();
    // Redraws the store's counters, when there is a store, so a purchase shows the balance it saved.
    static void RedrawCounters();
    void OnClick(const std::string& action);

private:
    void CashToGold();
    void GoldToCash();
    // Shows the balances again once an exchange has settled, if the counters are still there.
    StorePurchase::Settled Redraw();
};
