// The completion window: shows the level's tally, pays the level and moves the player to the next mission.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/ui/Graphic.h"

class CompleteScerrn : public engine::Component {
public:
    static constexpr int32_t BaseGold = 5;
    static constexpr int32_t GoldPerTenMissions = 2;
    static constexpr int32_t StarsPerKill = 300;
    static constexpr int AdWaitMilliseconds = 1000;

    engine::Ref<engine::Text> TxtKills;
    engine::Ref<engine::Text> TxtTime;
    engine::Ref<engine::Text> TxtHeadShots;
    engine::Ref<engine::Text> TxtKillsReward;
    engine::Ref<engine::Text> TxtMissionReward;
    engine::Ref<engine::AudioSource> missioncomplete;

    void OnEnable() override;
    void Start() override;

    void OnClick(const std::string& action);
    // Waits a second of wall-clock time off the main thread, then freezes time and asks for an interstitial.
    // The wait belongs to the run, not to this window, so it finishes while the next level loads.
    void ShowAd();

    // 5 gold, and 2 more for every ten missions.
    static int32_t MissionReward(int32_t mission);
    // (kills + head shots) x 300 per second of play, truncated.
    static int32_t StarReward(int32_t kills, int32_t headShots, float seconds);
};
