/*
 * Builds each picture as a VectorArt, a list of shapes in shares of the picture with y pointing
 * down. The functions share no state: each starts an empty picture, adds shapes from back to front
 * and returns it by value. The constants above them hold most of the proportions, and several
 * depend on one another, so a change to one may need its neighbours checked.
 */
#include "platform/backend/sdl/ui/EmblemArt.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// Rank badge: the ring, its darker face, and the chevrons' width, thickness, rise and spacing.
constexpr float kBadgeRingInner = 0.44f;
constexpr float kBadgeRingOuter = 0.5f;
constexpr glm::vec3 kBadgeFace{0.28f};
constexpr float kChevronHalfWidth = 0.25f;
constexpr float kChevronThickness = 0.07f;
constexpr float kChevronRise = 0.12f;
constexpr float kChevronSpacing = kChevronThickness * 1.8f;
constexpr float kChevronsTop = 0.3f;
constexpr float kChevronsTopUnderStar = 0.5f;
// Five chevrons from 0.3 start at 0.804 at the lowest and all fit. Under a star they start at 0.5,
// 0.626 and 0.752; a fourth, at 0.878, is past this limit.
constexpr float kChevronsLowest = 0.85f;
// With an outer radius of 0.16 the star reaches down to 0.44, just above the first chevron at 0.5.
constexpr glm::vec2 kStarCentre{0.5f, 0.28f};
constexpr float kStarOuter = 0.16f;
constexpr float kStarInner = 0.067f;

// Cash note: paper, its lighter face, and the round seal in the middle.
constexpr float kNoteAspect = 2.0f;
constexpr glm::vec3 kNoteGreen{0.3f, 0.75f, 0.35f};
constexpr float kNoteFaceShade = 1.25f;
constexpr float kNoteSealShade = 0.7f;

// Hit marker: where each stroke starts and ends from the middle (shares of the side), and its thickness.
constexpr float kMarkerInner = 0.15f;
constexpr float kMarkerOuter = 0.5f;
constexpr float kMarkerThickness = 0.08f;
constexpr float kMarkerLeastPixels = 2.0f;

// D-pad: the cross's arms, dimmed, and the pressed arm's arrow.
constexpr float kArmHalfWidth = 0.16f;
constexpr float kArmReach = 0.46f;
constexpr glm::vec3 kCrossShade{0.38f};
constexpr float kArrowBase = 0.1f;
constexpr float kArrowHalfWidth = 0.15f;
constexpr float kArrowTip = 0.44f;

}  // namespace

VectorArt EmblemArt::RankBadge(int rank) {
    VectorArt art;
    const glm::vec2 centre{0.5f, 0.5f};
    art.Ring(centre, 0.0f, kBadgeRingInner, kBadgeFace).Ring(centre, kBadgeRingInner, kBadgeRingOuter);
    const bool starred = rank > kRankChevronsMax;
    // The count restarts past the fifth rank: 3 gives three chevrons, 8 gives two with a star. A
    // remainder of zero, as for rank 6, is raised to one.
    const int chevrons = std::clamp(rank % (kRankChevronsMax + 1), 1, kRankChevronsMax);
    const float top = starred ? kChevronsTopUnderStar : kChevronsTop;
    for (int i = 0; i < chevrons; ++i) {
        const float y = top + static_cast<float>(i) * kChevronSpacing;
        if (y >= kChevronsLowest) break;
        // The apex lies below both ends, so the chevrons point down.
        const glm::vec2 apex{0.5f, y + kChevronRise};
        art.Line({0.5f - kChevronHalfWidth, y}, apex, kChevronThickness).Line(apex, {0.5f + kChevronHalfWidth, y}, kChevronThickness);
    }
    if (starred) art.Star(kStarCentre, kStarOuter, kStarInner);
    return art;
}

VectorArt EmblemArt::CashNote() {
    VectorArt art(kNoteAspect);
    // On a note twice as wide as high, 0.06 of the width equals 0.12 of the height, so the face
    // has an even margin all round.
    art.RoundedRect({0, 0, 1, 1}, 0.12f, kNoteGreen)
        .RoundedRect({0.06f, 0.12f, 0.88f, 0.76f}, 0.08f, kNoteGreen * kNoteFaceShade)
        .Ring({0.5f, 0.5f}, 0.16f, 0.28f, kNoteGreen * kNoteSealShade);
    return art;
}

VectorArt EmblemArt::HitMarker() {
    VectorArt art;
    const glm::vec2 centre{0.5f, 0.5f};
    for (const glm::vec2 direction : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
        // Unit length makes the inner and outer shares true distances along the diagonal; the
        // stroke ends at about 0.85, not at the corner.
        const glm::vec2 d = glm::normalize(direction);
        art.Line(centre + d * kMarkerInner, centre + d * kMarkerOuter, kMarkerThickness, glm::vec3(1.0f), kMarkerLeastPixels);
    }
    return art;
}

VectorArt EmblemArt::PadArm(int degrees) {
    VectorArt art;
    art.RoundedRect({0.5f - kArmHalfWidth, 0.5f - kArmReach, 2 * kArmHalfWidth, 2 * kArmReach}, 0.05f, kCrossShade)
        .RoundedRect({0.5f - kArmReach, 0.5f - kArmHalfWidth, 2 * kArmReach, 2 * kArmHalfWidth}, 0.05f, kCrossShade);
    const float radians = glm::radians(static_cast<float>(degrees));
    // Zero degrees gives (0, -1), up, and 90 gives (1, 0), right.
    const glm::vec2 ahead{std::sin(radians), -std::cos(radians)};
    const glm::vec2 side{-ahead.y, ahead.x};
    const glm::vec2 centre{0.5f, 0.5f};
    // For zero degrees the tip is at (0.5, 0.06) and the base runs from 0.35 to 0.65 at height
    // 0.4, inside the arm.
    art.Triangle(centre + ahead * kArrowTip, centre + ahead * kArrowBase + side * kArrowHalfWidth,
                 centre + ahead * kArrowBase - side * kArrowHalfWidth);
    return art;
}

}  // namespace engine::sdl
