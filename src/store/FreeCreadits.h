// A free-credit panel: a fixed gift of cash or gold for asking for a rewarded video.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "store/StorePurchase.h"

class FreeCreadits : public engine::Component {
public:
    static constexpr int32_t kFreeCash = 500;
    static constexpr int32_t kFreeGold = 5;
    static constexpr const char* kTitle = "congratulations!";
    static constexpr const char* kCashMessage = "You earned 500 war cash";
    static constexpr const char* kGoldMessage = "You earned 5 Gold Coins";

    engine::Ref<engine::GameObject> DialogWindow;
    engine::Ref<engine::GameObject> AlertWindow;
    engine::Ref<engine::Text> TxtTitle;
    engine::Ref<engine::Text> TxtMessage;

    void OnEnable() override;
    void OnDisable() override;

    void OnClick(const std::string& action);

private:
    void HandelCashSuccess();
    void HandelGoldSuccess();
    void WriteResult(const char* message);
    // Shows the gift once the save has it, if the panel is still there.
    StorePurchase::Settled ShowGiven();
    // Static: the video may end after the panel is gone, and the callback touches nothing of it.
    static void CompleteMethod(bool completed);
};
