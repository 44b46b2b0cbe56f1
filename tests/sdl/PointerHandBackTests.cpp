// The page taking the pointer back from live play pauses the game once, whether or not the browser
// passes its Escape key on too; a pointer the game let go itself, or never got, changes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/input/PointerHandBack.h"

namespace engine::sdl::testing {
namespace {

struct Moment {
    bool captured;
    bool pageHasPointer;
    bool escapeKey;
};

// Whether the game saw Escape on each frame, 1/60 s apart.
std::vector<bool> EscapesSeen(const std::vector<Moment>& frames) {
    PointerHandBack handBack;
    std::vector<bool> seen;
    for (const Moment& moment : frames) {
        InputState input;
        if (moment.escapeKey) input.keysDown.insert(KeyCode::Escape);
        handBack.Frame(moment.captured, moment.pageHasPointer, 1.0f / 60.0f, input);
        seen.push_back(input.keysDown.contains(KeyCode::Escape));
    }
    return seen;
}

TEST(PointerHandBack, TheGamePausesOnceWhenThePageTakesThePointer) {
    struct Case {
        const char* what;
        std::vector<Moment> frames;
        std::vector<bool> escapes;
    };
    const std::vector<Case> cases = {
        {"taken back without a key: one Escape",
         {{true, true, false}, {true, false, false}, {false, false, false}},
         {false, true, false}},
        {"the browser's own Escape a frame later is not taken twice",
         {{true, true, false}, {true, false, false}, {false, false, true}},
         {false, true, false}},
        {"the key and the hand-back on one frame are one Escape",
         {{true, true, false}, {true, false, true}, {false, false, false}},
         {false, true, false}},
        {"a pointer the game let go itself",
         {{true, true, false}, {false, false, false}, {false, false, false}},
         {false, false, false}},
        {"a pointer the page never granted",
         {{true, false, false}, {true, false, false}},
         {false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapesSeen(c.frames), c.escapes) << c.what;
}

TEST(PointerHandBack, AnEscapePressedWellAfterwardsCounts) {
    std::vector<Moment> frames = {{true, true, false}, {true, false, false}};
    const int echoFrames = static_cast<int>(PointerHandBack::kEchoSeconds * 60.0f) + 1;
    for (int i = 0; i < echoFrames; ++i) frames.push_back({false, false, false});
    frames.push_back({false, false, true});
    EXPECT_TRUE(EscapesSeen(frames).back()) << "the player's next Escape (resume) must reach the game";
}

}  // namespace
}  // namespace engine::sdl::testing
