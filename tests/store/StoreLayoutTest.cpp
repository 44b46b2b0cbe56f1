// Every control of the menu and the store, shown or hidden, sits above the bottom banner.
#include "menus/ScreenTest.h"
#include "platform/engine/ui/Canvas.h"
#include "scenes/GameScenes.h"

namespace {

// The bottom banner's height in reference pixels, with room to spare.
constexpr float kBannerTop = engine::Canvas::kReferenceHeight - 90;

class StoreLayoutTest : public ScreenTest {};

TEST_F(StoreLayoutTest, NoControlReachesIntoTheBanner) {
    const struct {
        const char* name;
        void (*build)(engine::Scene&);
    } scenes[] = {{"Menu", BuildMenuScene}, {"Store", BuildStoreScene}};
    for (const auto& entry : scenes) {
        SCOPED_TRACE(entry.name);
        Load(entry.name, entry.build);
        const auto controls = Scene().FindObjectsOfType<engine::Selectable>(true);
        EXPECT_GT(controls.size(), 10u);
        for (const auto* control : controls) {
            const engine::Rect rect = control->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
            EXPECT_LE(rect.y + rect.height, kBannerTop) << control->gameObject().name();
            EXPECT_GE(rect.y, 0) << control->gameObject().name();
            EXPECT_GE(rect.x, 0) << control->gameObject().name();
            EXPECT_LE(rect.x + rect.width, engine::Canvas::kReferenceWidth) << control->gameObject().name();
        }
    }
}

}  // namespace
