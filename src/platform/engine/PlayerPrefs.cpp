// The engine's one preference store behind static calls, so game code never passes a store around.
#include <cassert>
#include <utility>

#include "platform/engine/PrefStore.h"

namespace engine {
namespace {

std::unique_ptr<PrefStore>& Current() {
    // A memory store until the engine opens the save file, so the store is never null.
    static std::unique_ptr<PrefStore> store = MakeMemoryPrefStore();
    return store;
}

}  // namespace

std::string PlayerPrefs::GetString(const std::string_view key, const std::string_view fallback) {
    return Store().GetString(key, fallback);
}

int32_t PlayerPrefs::GetInt(const std::string_view key, const int32_t fallback) {
    return Store().GetInt(key, fallback);
}

void PlayerPrefs::SetString(const std::string_view key, const std::string_view value) {
    Store().SetString(key, value);
}

void PlayerPrefs::SetInt(const std::string_view key, const int32_t value) { Store().SetInt(key, value); }

bool PlayerPrefs::HasKey(const std::string_view key) { return Store().HasKey(key); }

void PlayerPrefs::DeleteKey(const std::string_view key) { Store().DeleteKey(key); }

void PlayerPrefs::Save() { Store().Flush(); }

SaveState PlayerPrefs::State() { return Store().State(); }

PrefStore& PlayerPrefs::Store() { return *Current(); }

std::unique_ptr<PrefStore> PlayerPrefs::Use(std::unique_ptr<PrefStore> store) {
    assert(store && "PlayerPrefs::Use needs a store: the engine's store is never null");
    if (!store) {
        store = MakeMemoryPrefStore();
    }
    return std::exchange(Current(), std::move(store));
}

}  // namespace engine
