// The model picture studio: how a photograph is developed (averaged down, outlined, cropped) and that each
// sprite is photographed once into the atlas, on a real GL context.
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/render/ModelPictureAtlas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/ModelBuilder.h"

namespace engine::sdl::testing {
namespace {

using Photo = ModelPictureAtlas::Photo;

// The tests' coordinates rely on two studio pixels per developed pixel: a block painted from 16 to
// 32 is expected from 8 to 16.
constexpr int kSize = 24;
constexpr int kStudio = kSize * ModelPictureAtlas::kSupersample;

Photo EmptyPhoto() { return {kStudio, kStudio, std::vector<uint8_t>(static_cast<size_t>(kStudio * kStudio * 4), 0)}; }

// The far edges x1 and y1 are left out, and nothing is clipped, so the rectangle must lie inside
// the studio square.
void Paint(Photo& photo, int x0, int y0, int x1, int y1, glm::u8vec4 colour) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Rows follow one another at four bytes a pixel: with 48 pixels a row, (20, 4) starts
            // at byte (4 * 48 + 20) * 4 = 848.
            const size_t at = (static_cast<size_t>(y) * kStudio + static_cast<size_t>(x)) * 4;
            for (int c = 0; c < 4; ++c) photo.rgba[at + static_cast<size_t>(c)] = colour[c];
        }
    }
}

// Steps by the developed picture's own width, not the studio's. The caller keeps x and y inside
// the picture.
glm::u8vec4 At(const ModelPictureAtlas::Developed& developed, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(developed.picture.width) + static_cast<size_t>(x)) * 4;
    const auto& p = developed.picture.rgba;
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

TEST(ModelPictureDevelop, AveragesDownOutlinesAndCropsToWhatItShows) {
    Photo photo = EmptyPhoto();
    // A white block from 8 to 16 in the developed picture.
    Paint(photo, 16, 16, 32, 32, {255, 255, 255, 255});
    const ModelPictureAtlas::Developed developed = ModelPictureAtlas::Develop(photo);
    ASSERT_EQ(developed.picture.width, kSize);
    constexpr int reach = ModelPictureAtlas::kOutlinePixels;
    // The crop is the block's 8 to 16 grown by the outline on each side; right and bottom are one
    // past the last pixel shown.
    EXPECT_EQ(developed.left, 8 - reach);
    EXPECT_EQ(developed.top, 8 - reach);
    EXPECT_EQ(developed.right, 16 + reach);
    EXPECT_EQ(developed.bottom, 16 + reach);
    EXPECT_EQ(At(developed, 12, 12), glm::u8vec4(255, 255, 255, 255)) << "the model keeps its colour";
    // Column 6 is two pixels left of the block's first column, 8, so it belongs to the outline and
    // not to the block.
    const glm::u8vec4 rim = At(developed, 8 - 2, 12);
    EXPECT_EQ(rim.a, 255) << "the outline is solid beside the model";
    EXPECT_LT(rim.r + rim.g + rim.b, 60) << "and dark";
    EXPECT_EQ(At(developed, 1, 1).a, 0) << "outside the outline nothing is drawn";
}

TEST(ModelPictureDevelop, AThinPartGetsASolidOutlineAndAnEmptyPhotoShowsNothing) {
    Photo photo = EmptyPhoto();
    // One studio pixel wide: half a developed pixel's coverage.
    Paint(photo, 20, 4, 21, 44, {200, 180, 150, 255});
    const ModelPictureAtlas::Developed thin = ModelPictureAtlas::Develop(photo);
    // Studio column 20 develops into column 10, so column 8 holds only outline. It must be fully
    // opaque although the part itself covers just half of its pixel.
    EXPECT_EQ(At(thin, 10 - 2, 12).a, 255) << "a thin string still gets a solid outline";

    const ModelPictureAtlas::Developed empty = ModelPictureAtlas::Develop(EmptyPhoto());
    EXPECT_LE(empty.right, empty.left) << "an empty photo has nothing to show";
}

// Adds an engine on the headless backend to the screen fixture, whose scene the atlas photographs
// with.
class ModelPictureAtlasTest : public ScreenTest {
protected:
    void SetUp() override {
        Log::EchoToStderr(false);
        Log::Clear();
        engine_ = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
    }
    void TearDown() override {
        // The engine goes first, so that anything it logs while closing is still kept off stderr.
        engine_.reset();
        Log::EchoToStderr(true);
    }

    std::unique_ptr<Engine> engine_;
};

TEST_F(ModelPictureAtlasTest, PhotographsEachSpriteOnceAndRefusesWhatIsNoModel) {
    ModelPictures::Register("crate", [] {
        ModelBuilder builder;
        builder.Box(Place{}, {0.6f, 0.3f, 0.4f}, Material{{0.7f, 0.45f, 0.2f, 1}}, 0.03f);
        return builder.Build("crate");
    }, {30, 15, 0});
    // A builder with no parts: the name is registered, yet there is nothing to photograph. That
    // differs from "rank_3" below, which was never registered.
    ModelPictures::Register("nothing", [] { return ModelBuilder().Build("nothing"); }, {});
    ModelPictureAtlas atlas(*scene);

    const std::optional<SpritePicture> first = atlas.PictureOf("crate");
    ASSERT_TRUE(first.has_value());
    EXPECT_NE(first->texture, 0u);
    EXPECT_GT(first->aspect, 1.0f) << "the crate is wider than high";
    EXPECT_LT(first->uv.topLeft.x, first->uv.bottomRight.x);
    const std::optional<SpritePicture> again = atlas.PictureOf("crate");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->uv.topLeft, first->uv.topLeft) << "the second sight reuses the first photograph";
    // Two requests for the crate leave one photograph counted.
    EXPECT_EQ(atlas.Count(), 1);

    EXPECT_FALSE(atlas.PictureOf("rank_3").has_value()) << "no model stands for it";
    EXPECT_FALSE(atlas.PictureOf("nothing").has_value()) << "an empty model has no picture";
    // Asking again must give the same refusal, not a picture left over from the first attempt.
    EXPECT_FALSE(atlas.PictureOf("nothing").has_value());
    EXPECT_TRUE(ModelPictureAtlas::Stands("crate"));
    EXPECT_FALSE(ModelPictureAtlas::Stands("rank_3"));
}

TEST_F(ModelPictureAtlasTest, PagesGrowFromOneCellAndTheAtlasRefusesPastItsCells) {
    // Runs one past kCells on purpose: the extra model exists, so its refusal at the end can only
    // come from a full atlas and not from an unknown name.
    for (int i = 0; i <= ModelPictureAtlas::kCells; ++i) {
        // i is captured by value, as the builder can run after this loop has ended.
        ModelPictures::Register("box" + std::to_string(i), [i] {
            ModelBuilder builder;
            builder.Box(Place{}, {0.3f + 0.01f * static_cast<float>(i), 0.2f, 0.2f}, Material{{0.5f, 0.5f, 0.6f, 1}}, 0.0f);
            return builder.Build("box");
        }, {20, 30, 0});
    }
    ModelPictureAtlas atlas(*scene);
    std::vector<unsigned> textures;
    std::vector<std::vector<UvRect>> pages;
    for (int i = 0; i < ModelPictureAtlas::kCells; ++i) {
        const std::optional<SpritePicture> picture = atlas.PictureOf("box" + std::to_string(i));
        ASSERT_TRUE(picture.has_value()) << "picture " << i;
        // A change of texture marks a new page. This works because the pages are filled one after
        // another, so comparing with the latest texture is enough.
        if (textures.empty() || textures.back() != picture->texture) {
            textures.push_back(picture->texture);
            pages.emplace_back();
        }
        pages.back().push_back(picture->uv);
    }
    std::vector<size_t> cellsPerPage;
    for (const auto& page : pages) cellsPerPage.push_back(page.size());
    // The counts add up to 32, one for each picture made above, so the expected list has to change
    // together with kCells.
    EXPECT_EQ(cellsPerPage, (std::vector<size_t>{1, 2, 4, 8, 8, 8, 1})) << "a level's one picture takes a page of one cell";
    for (const auto& page : pages) {
        for (size_t a = 0; a < page.size(); ++a) {
            EXPECT_GE(page[a].topLeft.x, 0.0f);
            EXPECT_GE(page[a].topLeft.y, 0.0f);
            EXPECT_LE(page[a].bottomRight.x, 1.0f);
            EXPECT_LE(page[a].bottomRight.y, 1.0f);
            for (size_t b = a + 1; b < page.size(); ++b) {
                // Two rectangles are apart when one ends before the other starts on either axis;
                // touching edges are allowed.
                const bool apart = page[a].bottomRight.x <= page[b].topLeft.x || page[b].bottomRight.x <= page[a].topLeft.x ||
                                   page[a].bottomRight.y <= page[b].topLeft.y || page[b].bottomRight.y <= page[a].topLeft.y;
                EXPECT_TRUE(apart) << "pictures " << a << " and " << b << " of one page overlap";
            }
        }
    }
    EXPECT_FALSE(atlas.PictureOf("box" + std::to_string(ModelPictureAtlas::kCells)).has_value()) << "the atlas is full";
}

}  // namespace
}  // namespace engine::sdl::testing
