// How a mission's enemies come: how many wait in the compound, and how often the spawners send more.
#pragma once

#include <cstdint>

namespace gamescene {

// A mission lasts about a minute at mission 1 and grows to about five at the last mission with its own
// pace: the kill target (2 x mission + 1) is met by a few soldiers waiting in the compound and a
// steady stream from the spawners at the corners, one every `streamSeconds` between them, the last
// one needed arriving about when the mission should end.
struct MissionPace {
    static constexpr int32_t kLastPacedMission = 30;
    static constexpr float kFirstMissionSeconds = 60;
    static constexpr float kLastMissionSeconds = 300;
    // The spawners at the compound's corners take turns.
    static constexpr int kSpawners = 4;
    // Roughly how long a spawned soldier takes to reach the fight and fall.
    static constexpr float kApproachSeconds = 10;
    // The first spawn comes this long after the briefing when the spawners send more than one.
    static constexpr float kFirstSpawnSeconds = 8;

    int32_t mission = 1;
    // Soldiers the generators wake near the player.
    int waitingSoldiers = 2;
    // When the first spawner sends its first soldier, after the briefing.
    float firstSpawnSeconds = kFirstSpawnSeconds;
    // Seconds between two soldiers from the spawners together; each spawner waits kSpawners times this.
    float streamSeconds = 20;
    // The wanted length of the mission.
    float seconds = kFirstMissionSeconds;

    static MissionPace For(int32_t mission);
    float SpawnDelay() const { return streamSeconds * kSpawners; }
    // The initial delay of the spawner at this place in the turn.
    float FirstSpawnOf(int spawner) const { return firstSpawnSeconds + streamSeconds * static_cast<float>(spawner); }
};

}  // namespace gamescene
