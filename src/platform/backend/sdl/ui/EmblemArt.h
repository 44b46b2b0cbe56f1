// The game's small flat pictures, each built by its own named function: the rank badge, the cash note and
// the hit marker. Each is built once and drawn from then on as data.
#pragma once

#include "platform/backend/sdl/ui/VectorArt.h"

namespace engine::sdl {

class EmblemArt {
public:
    // Chevrons stack up with the rank; past the last chevron a star stands over them.
    static constexpr int kRankChevronsMax = 5;

    // A round badge: a dark face in a ring, one to five chevrons, a star above them for the higher ranks.
    static VectorArt RankBadge(int rank);
    // A green banknote, twice as wide as it is high, with a lighter face and a round seal.
    static VectorArt CashNote();
    // Four short strokes pointing out from the crosshair's middle.
    static VectorArt HitMarker();
    // One arm of a pad's D-pad: a cross with the arm pointing `degrees` clockwise from up picked out.
    static VectorArt PadArm(int degrees);
};

}  // namespace engine::sdl
