// The real store scene on a fresh save, with a helper to give the player money before it opens.
#pragma once

#include <map>
#include <string>

#include "menus/ScreenTest.h"
#include "scenes/GameScenes.h"

// The entries of a save by key, integers written out as text.
using SaveEntries = std::map<std::string, std::string>;

inline SaveEntries EntriesOf(const engine::PrefStore& store) {
    SaveEntries save;
    for (const auto& entry : store.Entries()) {
        save[entry.key] = entry.kind == engine::PrefKind::Integer ? std::to_string(entry.integer) : entry.text;
    }
    return save;
}

// The entries that differ, with their new values.
inline SaveEntries Changes(const SaveEntries& before, const SaveEntries& after) {
    SaveEntries changed;
    for (const auto& [key, value] : after) {
        const auto old = before.find(key);
        if (old == before.end() || old->second != value) changed[key] = value;
    }
    for (const auto& [key, value] : before) {
        if (!after.count(key)) changed[key] = "<deleted>";
    }
    return changed;
}

class StoreTest : public ScreenTest {
protected:
    // Opens the store with the balances given; the profile is seeded first, as the menu would have.
    void OpenStore(int32_t cash = 0, int32_t gold = 0) {
        User().Cash(cash);
        User().Gold(gold);
        Load("Store", BuildStoreScene);
    }
};
