// A slow view's new pictures: on the frames that are multiples of its pace, so views whose paces divide one
// another draw on the same frames and leave the frames between free of any world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Camera.h"

namespace engine {
namespace {

std::vector<uint64_t> FramesDrawnBy(Camera& camera, uint64_t firstDrawn, uint64_t lastFrame) {
    std::vector<uint64_t> drawn;
    uint64_t last = firstDrawn;
    for (uint64_t frame = firstDrawn + 1; frame <= lastFrame; ++frame) {
        if (!camera.NewPictureDue(last, frame)) continue;
        drawn.push_back(frame);
        last = frame;
    }
    return drawn;
}

TEST(CameraPace, NewPicturesComeOnMultiplesOfThePace) {
    Scene scene("Pace");
    Camera& camera = scene.CreateObject("Eye").AddComponent<Camera>();
    struct Case {
        int pace;
        uint64_t firstDrawn;
        std::vector<uint64_t> drawn;
    };
    const Case cases[] = {
        {1, 5, {6, 7, 8, 9, 10}},
        // Nothing below 1 stops the pictures.
        {0, 5, {6, 7, 8, 9, 10}},
        {3, 0, {3, 6, 9}},
        // A picture drawn between two multiples (the first one, or after a window held it still) is followed
        // by one at the next multiple, and the pace holds from there.
        {4, 5, {8}},
        {4, 7, {8}},
        {6, 1, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pace " + std::to_string(c.pace) + ", drawn at " + std::to_string(c.firstDrawn));
        camera.framesPerPicture = c.pace;
        EXPECT_EQ(FramesDrawnBy(camera, c.firstDrawn, 10), c.drawn);
        EXPECT_FALSE(camera.NewPictureDue(c.firstDrawn, c.firstDrawn)) << "never twice in a frame";
    }
}

TEST(CameraPace, ViewsWhosePacesDivideDrawOnTheSameFrames) {
    Scene scene("Pace");
    Camera& showroom = scene.CreateObject("Showroom").AddComponent<Camera>();
    Camera& backdrop = scene.CreateObject("Backdrop").AddComponent<Camera>();
    showroom.framesPerPicture = 3;
    backdrop.framesPerPicture = 6;
    // Started on different frames, as a screen's views are when one of them is shown later.
    const std::vector<uint64_t> showroomFrames = FramesDrawnBy(showroom, 2, 60);
    const std::vector<uint64_t> backdropFrames = FramesDrawnBy(backdrop, 4, 60);
    ASSERT_EQ(backdropFrames.size(), 10u);
    for (const uint64_t frame : backdropFrames) {
        EXPECT_NE(std::find(showroomFrames.begin(), showroomFrames.end(), frame), showroomFrames.end())
            << "the backdrop alone drew at frame " << frame;
    }
}

}  // namespace
}  // namespace engine
