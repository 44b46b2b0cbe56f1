// A headless engine with a fresh memory save and no player records, for the menu and store screens.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/ProfileManager.h"
#include "menus/LoadingScreen.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

// Gives each test its own headless engine, a memory save and cleared player records, with helpers
// to load a scene, run frames, find objects and click on them. Load comes first, since the lookups
// and clicks all work on the active scene. Clicks go through the engine's input and take two
// frames, so screens react as they would to a real pointer. The records and the next scene's name
// are static and outlive a test, which is why they are reset around it.
class ScreenTest : public testing::Test {
protected:
    ScreenTest() {
        engine::Log::EchoToStderr(false);
        engine::Log::Clear();
        auto backend = std::make_unique<engine::HeadlessBackend>();
        // Kept before the backend is moved into the engine, which owns it from then on; the
        // pointer is good only as long as the engine lives.
        headless = backend.get();
        engine = std::make_unique<engine::Engine>(std::move(backend));
        // The store is replaced before any record is read, so a test neither sees nor changes a
        // save on disk.
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
        LoadingScreen::sceneName.clear();
    }
    ~ScreenTest() override {
        ProfileManager::ResetForNewProcess();
        engine.reset();
        engine::Log::EchoToStderr(true);
    }

    engine::Scene& Load(const std::string& name, std::function<void(engine::Scene&)> build) {
        engine->Scenes().Register(name, {nullptr, std::move(build)});
        engine->Scenes().SwitchNow(name);
        // One frame lets the new scene's objects start before the test looks at them.
        Frames(1);
        return Scene();
    }
    engine::Scene& Scene() { return *engine->Scenes().activeScene(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Frame();
    }

    // The player's record, seeded on first use like any screen does.
    static UserProfile& User() {
        // Runs on every call, so the record exists even after a reset for a new process.
        ProfileManager::init();
        return *ProfileManager::userProfile;
    }
    // The fallback text tells an absent entry from one stored as an empty string.
    static std::string Pref(const std::string& key) { return engine::PlayerPrefs::GetString(key, "<missing>"); }

    // The object with that name or path of names, active or not.
    engine::GameObject& Object(const std::string& path) {
        // For "Window/Title" the leaf is Title and the parent is Window. The parent may be at any
        // height above the object, not just directly over it, and of several matches the first in
        // the scene's list is returned.
        const auto slash = path.rfind('/');
        const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
        const std::string parent = slash == std::string::npos ? std::string() : path.substr(0, slash);
        for (const auto& object : Scene().objects()) {
            // Destroyed objects can still be in the list, so they are passed over.
            if (object->destroyed() || object->name() != leaf) continue;
            if (parent.empty()) return *object;
            for (auto* step = object->transform().parent(); step; step = step->parent()) {
                if (step->gameObject().name() == parent) return *object;
            }
        }
        ADD_FAILURE() << "no object named " << path;
        // A reference has to be returned, so a missing object can only end the call by throwing;
        // the failure noted before it records the name.
        throw std::runtime_error("no object named " + path);
    }
    // An object counts as inactive here when a parent is hidden, even if it is switched on itself.
    bool Active(const std::string& path) { return Object(path).activeInHierarchy(); }
    template <class T>
    T& Get(const std::string& path) {
        T* found = Object(path).GetComponent<T>();
        if (!found) throw std::runtime_error(path + " lacks the component");
        return *found;
    }
    std::string Text(const std::string& path) { return Get<engine::Text>(path).text; }

    // Presses and releases the pointer on the control's centre, as a player does.
    void Click(const std::string& path) {
        engine::GameObject& object = Object(path);
        // A failed ASSERT leaves only this function, so the test goes on without the click having
        // been made.
        ASSERT_TRUE(object.activeInHierarchy()) << path << " is hidden";
        const engine::Vec2 centre = object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
        auto& input = engine->CurrentInput();
        input.pointerPosition = centre;
        input.pointerDown[0] = true;
        input.pointerHeld[0] = true;
        Frames(1);
        // The release is set only after a frame with the pointer held, so the control meets press
        // and release in separate frames.
        input.pointerHeld[0] = false;
        input.pointerUp[0] = true;
        Frames(1);
    }

    bool Logged(const std::string& text) const {
        for (const auto& line : engine::Log::Lines()) {
            // Compares whole lines, so part of a message does not count as a match.
            if (line.text == text) return true;
        }
        return false;
    }

    engine::HeadlessBackend* headless = nullptr;
    std::unique_ptr<engine::Engine> engine;
};
