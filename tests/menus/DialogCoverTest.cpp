// A dialog opened over another all but hides the one beneath; alone it only dims the screen.
#include "level/LevelFixture.h"
#include "menus/DialogCover.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Graphic.h"
#include "scenes/GameScenes.h"

namespace {

// Opens the real store scene and compares the alert's background opacity when it is opened alone
// and when the exchange is already open beneath it.
class DialogCoverTest : public LevelFixture {};

TEST_F(DialogCoverTest, TheOutOfCashAlertCoversTheExchangeItWasOpenedFrom) {
    RegisterGameScenes(engine->Scenes());
    engine->Scenes().SwitchNow("Store");
    Frames(2);
    engine::Scene& store = *engine->Scenes().activeScene();
    engine::GameObject& exchange = *Named(store, "CurrencyExchang");
    engine::GameObject& alert = *Named(store, "OutOfCashWindow");
    // Looks the opacity up on every call, so each check sees the value set by the latest opening.
    const auto dim = [&] { return alert.GetComponent<engine::Image>()->color.a; };

    alert.SetActive(true);
    EXPECT_FLOAT_EQ(dim(), DialogCover::AloneDim) << "alone it dims the store";
    // Closed and opened again for the second case, with the exchange shown first, since the dim
    // depends on what is already open.
    alert.SetActive(false);

    exchange.SetActive(true);
    alert.SetActive(true);
    EXPECT_FLOAT_EQ(dim(), DialogCover::CoveringDim) << "over the exchange it hides it";
    alert.SetActive(false);
    EXPECT_TRUE(exchange.activeSelf()) << "closing the alert is back in the exchange";
}

}  // namespace
