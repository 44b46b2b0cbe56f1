// Overlay labels as the level draws them: the score popup's two lines and the frame-time readout's size.
#include <string>

#include "ScreenFixture.h"
#include "platform/backend/sdl/ui/UiPainter.h"

namespace engine::sdl::testing {
namespace {

class OverlayLabelTest : public ScreenTest {};

TEST_F(OverlayLabelTest, LabelsKeepTheirOwnLineBreaksAndDefaultSize) {
    struct Case {
        const char* text;
        Rect rect;
        int fontSize;
        size_t lines;
        float size;
    };
    // The head-shot popup in its 100 x 80 box at the popup's size, a kill popup, and the frame-time
    // readout in its 20 px wide box at font size 0.
    const Case cases[] = {
        {"Head Shot \n +50", {300, 200, 100, 80}, 30, 2, 30},
        {"+20", {300, 200, 100, 80}, 30, 1, 30},
        {"16.7 ms (60 fps)", {0, 0, 20, 0}, 0, 1, static_cast<float>(GUIStyle::kDefaultFontSize)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GUIStyle style;
        style.fontSize = c.fontSize;
        const TextStyle laid = UiPainter::LabelStyle(style);
        EXPECT_EQ(laid.size, c.size);
        ui->Begin(window->DefaultViewport(), LogicalSize());
        const TextLayout layout = ui->Text(UiPainter::ToRect(c.rect), c.text, laid, {1, 1, 1, 1});
        ui->End();
        EXPECT_EQ(layout.lines.size(), c.lines);
        EXPECT_FALSE(layout.glyphs.empty());
    }
}

}  // namespace
}  // namespace engine::sdl::testing
