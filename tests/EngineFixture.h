// A headless engine for tests, with a quiet log and a helper to build a scene from a lambda.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

class EngineFixture : public ::testing::Test {
protected:
    static constexpr uint64_t kTestSeed = 20261222;

    EngineFixture() {
        engine::Log::EchoToStderr(false);
        engine::Log::Clear();
        // Every test sees the same random numbers, whatever ran before it.
        engine::Random::InitState(kTestSeed);
        auto backend = std::make_unique<engine::HeadlessBackend>();
        headless = backend.get();
        engine = std::make_unique<engine::Engine>(std::move(backend));
    }
    ~EngineFixture() override {
        engine.reset();
        engine::Log::EchoToStderr(true);
    }

    // Registers and switches to a scene built by the given recipe.
    engine::Scene& LoadScene(const std::string& name, std::function<void(engine::Scene&)> build) {
        engine->Scenes().Register(name, {nullptr, std::move(build)});
        engine->Scenes().SwitchNow(name);
        return *engine->Scenes().activeScene();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Frame();
    }

    bool Logged(const std::string& text) const {
        for (const auto& line : engine::Log::Lines()) {
            if (line.text == text) return true;
        }
        return false;
    }

    engine::HeadlessBackend* headless = nullptr;
    std::unique_ptr<engine::Engine> engine;
};
