#include "scenes/MissionPace.h"

#include <algorithm>

namespace gamescene {

namespace {

// Two soldiers wait at the first mission, so the fight starts at once; one more every this many
// missions, up to the generators' places.
constexpr int kFirstWaitingSoldiers = 2;
constexpr int32_t kMissionsPerWaitingSoldier = 5;
constexpr int kMostWaitingSoldiers = 8;
// Spawners never send soldiers closer together than this.
constexpr float kShortestStreamSeconds = 3;

}  // namespace

MissionPace MissionPace::For(int32_t mission) {
    MissionPace pace;
    pace.mission = std::max<int32_t>(mission, 1);
    // Past the last paced mission the pace stays that of the last one; the kill target still grows.
    const int32_t paced = std::min(pace.mission, kLastPacedMission);
    const float step = static_cast<float>(paced - 1) / static_cast<float>(kLastPacedMission - 1);
    pace.seconds = kFirstMissionSeconds + (kLastMissionSeconds - kFirstMissionSeconds) * step;
    pace.waitingSoldiers = std::min(kMostWaitingSoldiers, kFirstWaitingSoldiers + static_cast<int>((paced - 1) / kMissionsPerWaitingSoldier));
    // The waiting soldiers open the mission; the spawners send the rest of the target one stream interval
    // after another, the last of them arriving about when the mission should end.
    const int64_t target = 2 * static_cast<int64_t>(pace.mission) + 1;
    const int64_t fromSpawners = std::max<int64_t>(target - pace.waitingSoldiers, 1);
    const float lastArrival = pace.seconds - kApproachSeconds;
    if (fromSpawners > 1) {
        pace.firstSpawnSeconds = kFirstSpawnSeconds;
        pace.streamSeconds = std::max(kShortestStreamSeconds, (lastArrival - kFirstSpawnSeconds) / static_cast<float>(fromSpawners - 1));
    } else {
        // One soldier from the spawners is all the target needs: it comes late, the others later still.
        pace.firstSpawnSeconds = lastArrival;
        pace.streamSeconds = pace.seconds;
    }
    return pace;
}

}  // namespace gamescene
