// The screens that carry a bottom banner keep every control clear of it, in each of their windows.
#include "data/ProfileManager.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ads/AdFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "scenes/GameScenes.h"

namespace {

class BannerLayoutTest : public AdFixture {
protected:
    BannerLayoutTest() {
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
    }
    ~BannerLayoutTest() override { ProfileManager::ResetForNewProcess(); }
};

TEST_F(BannerLayoutTest, NoControlOfAScreenWithABannerSitsUnderIt) {
    Service().Configure(ads::AdsConfig::Default());
    RegisterGameScenes(engine->Scenes());
    const engine::Rect banner = ads::AdPresenter::BannerRect(ads::BannerPosition::Bottom, ads::BannerType::SmartBanner);
    for (const char* name : {"Menu", "Store", "helicopeter"}) {
        engine->Scenes().SwitchNow(name);
        Frames(2);
        ASSERT_TRUE(Service().OnScreen().banner) << name;
        // Windows that open later (dialogs, tabs) count as well: inactive controls are checked too.
        for (const engine::Selectable* control : engine->Scenes().activeScene()->FindObjectsOfType<engine::Selectable>(true)) {
            const auto* rect = control->gameObject().GetComponent<engine::RectTransform>();
            if (!rect) continue;
            EXPECT_FALSE(rect->CanvasRect().Overlaps(banner)) << name << ": '" << control->gameObject().name() << "' lies under the banner";
        }
    }
}

}  // namespace
