#include "scenes/MissionPace.h"

#include <algorithm>

namespace gamescene {

namespace {

// One more waiting soldier every this many missions, up to the generators' places.
constexpr int32_t kMissionsPerWaitingSoldier = 5;
constexpr int kMostWaitingSoldiers = 8;
// Spawners never send soldiers closer together than this.
constexpr float kShortestStreamSeconds = 3;

}  // namespace

MissionPace MissionPace::For(int32_t mission) {
    MissionPace pace;
    pace.mission = std::max<int32_t>(mission, 1);
    // Past the last paced mission the pace stays that of the last one; the kill target still grows.
    const float step = static_cast<float>(std::min(pace.mission, kLastPacedMission) - 1) / static_cast<float>(kLastPacedMission - 1);
    pace.seconds = kFirstMissionSeconds + (kLastMissionSeconds - kFirstMissionSeconds) * step;
    pace.waitingSoldiers = std::min(kMostWaitingSoldiers, 1 + static_cast<int>((std::min(pace.mission, kLastPacedMission) - 1) / kMissionsPerWaitingSoldier));
    const int64_t target = 2 * static_cast<int64_t>(pace.mission) + 1;
    // The waiting soldiers and the first spawn open the mission; the rest of the target comes one stream
    // interval after another.
    const float intervals = static_cast<float>(std::max<int64_t>(target - pace.waitingSoldiers - 1, 1));
    pace.streamSeconds = std::max(kShortestStreamSeconds, (pace.seconds - kFirstSpawnSeconds - kApproachSeconds) / intervals);
    return pace;
}

}  // namespace gamescene
