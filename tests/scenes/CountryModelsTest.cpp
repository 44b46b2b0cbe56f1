// The trees and hills beyond the wall come in lighter builds for their smaller sizes on the picture: each
// lighter than the one before and the same size, and a near hill keeps its full build.
#include <gtest/gtest.h>

#include "platform/engine/render/Model.h"
#include "scenes/CountryModels.h"

namespace {

using engine::Model;

// Facets cut off a round outline's bulge: a lighter build may stand this much inside the full one (both are
// one unit tall).
constexpr float kOutlineMargin = 0.05f;

TEST(CountryModels, LighterBuildsKeepTheShapesSizeAndANearHillKeepsItsFullBuild) {
    const struct {
        const char* name;
        std::shared_ptr<const Model> model;
        size_t levels;
    } cases[] = {{"tree", props::TreeModel(), 2}, {"hill", props::HillModel(), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Model& full = *c.model;
        ASSERT_EQ(full.LighterLevels().size(), c.levels);
        size_t heavier = full.TriangleCount();
        for (const Model::Level& level : full.LighterLevels()) {
            SCOPED_TRACE(level.model->Name());
            EXPECT_LT(level.model->TriangleCount(), heavier);
            heavier = level.model->TriangleCount();
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(level.model->BoundsMin()[axis], full.BoundsMin()[axis], kOutlineMargin) << "axis " << axis;
                EXPECT_NEAR(level.model->BoundsMax()[axis], full.BoundsMax()[axis], kOutlineMargin) << "axis " << axis;
            }
        }
        EXPECT_EQ(&full.AtPictureRadius(1000), &full) << "close up, every facet";
        EXPECT_EQ(&full.AtPictureRadius(5), full.LighterLevels().back().model.get()) << "far away, the lightest";
    }
    // A near hill, 300 px in radius, is drawn whole.
    const std::shared_ptr<const Model> hill = props::HillModel();
    EXPECT_EQ(&hill->AtPictureRadius(300), hill.get());
}

}  // namespace
