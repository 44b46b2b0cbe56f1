// The player's name, rank number and progress towards the next rank, as they stood when the screen started.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ui/Graphic.h"

class RankManager : public engine::Component {
public:
    static constexpr float kStarsPerRank = 100.0f;
    static constexpr int kRankDigits = 2;

    engine::Ref<engine::Text> TxtName;
    engine::Ref<engine::Text> TxtRank;
    engine::Ref<engine::Image> Bar;

    void Start() override;

    void UpdateTxt();
};
