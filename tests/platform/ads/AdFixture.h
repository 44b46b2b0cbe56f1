// A headless engine with the ad mediation configured, and helpers to run and press ad cards.
#pragma once

#include <optional>

#include "EngineFixture.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"

class AdFixture : public EngineFixture {
protected:
    ads::AdService& Service() { return ads::AdService::Instance(); }

    // Configures and initialises the mediation; the shipped configuration unless told otherwise.
    ads::AdService& Start(ads::AdsConfig config = ads::AdsConfig::Default()) {
        // Presses reach the overlays only while a scene is up, as always in the game.
        LoadScene("Menu", [](engine::Scene&) {});
        Service().Configure(std::move(config));
        Service().initialize();
        return Service();
    }

    static ads::NetworkConfig TestNetwork(bool fill, ads::AdOutcome outcome) {
        ads::NetworkConfig test;
        test.name = "test";
        test.type = ads::NetworkType::Test;
        test.bannerFill = test.interstitialFill = test.rewardedFill = fill;
        test.outcome = outcome;
        return test;
    }

    // The shipped layout with the test network in the given state.
    static ads::AdsConfig WithTest(bool fill, ads::AdOutcome outcome) {
        ads::AdsConfig config = ads::AdsConfig::Default();
        config.networks[1] = TestNetwork(fill, outcome);
        return config;
    }

    std::optional<ads::CardView> Card() { return Service().OnScreen().card; }

    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A press and release at the centre of a rectangle of the reference screen.
    void PressAt(const engine::Rect& referenceRect) {
        auto& input = engine->CurrentInput();
        input.pointerPosition = referenceRect.Center() * engine::Canvas::ScaleFactor();
        input.pointerDown[0] = true;
        input.pointerHeld[0] = true;
        Frames(1);
        input.pointerHeld[0] = false;
        input.pointerUp[0] = true;
        Frames(1);
    }
};
