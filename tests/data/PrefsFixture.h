// Shared set-up of the record tests: a fresh store that counts what the records do to it, and no records.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "data/ProfileManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

// Counts writes and flushes on the way to a memory store, so tests can see what was stored and when.
class RecordingPrefStore final : public engine::PrefStore {
public:
    int writes = 0;
    int flushes = 0;

    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return inner_->GetString(key, fallback);
    }
    int32_t GetInt(std::string_view key, int32_t fallback) const override { return inner_->GetInt(key, fallback); }
    void SetString(std::string_view key, std::string_view value) override {
        ++writes;
        inner_->SetString(key, value);
    }
    void SetInt(std::string_view key, int32_t value) override {
        ++writes;
        inner_->SetInt(key, value);
    }
    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    void DeleteKey(std::string_view key) override {
        ++writes;
        inner_->DeleteKey(key);
    }
    void Flush() override { ++flushes; }
    void Begin(engine::Durability durability, engine::IfRefused ifRefused) override { inner_->Begin(durability, ifRefused); }
    engine::CommitOutcome Commit() override { return inner_->Commit(); }
    void QuietAboutOddValue(std::string_view key) override { inner_->QuietAboutOddValue(key); }
    std::vector<engine::PrefEntry> Entries() const override { return inner_->Entries(); }

private:
    std::unique_ptr<engine::PrefStore> inner_ = engine::MakeMemoryPrefStore();
};

class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::EchoToStderr(false);
        engine::Log::Clear();
        auto recording = std::make_unique<RecordingPrefStore>();
        store = recording.get();
        engine::PlayerPrefs::Use(std::move(recording));
        ProfileManager::ResetForNewProcess();
    }

    void TearDown() override { ProfileManager::ResetForNewProcess(); }

    // The text entry under `key`, or "<missing>" so a test failure shows what was there.
    std::string Text(std::string_view key) const { return store->GetString(key, "<missing>"); }
    size_t LogCount() const { return engine::Log::Lines().size(); }

    RecordingPrefStore* store = nullptr;
};
