// What a change did to a save, and the kill test every change of several writes must pass: the process
// stopped just before any one of its writes leaves all of the change in the file, or none of it.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/PrefStore.h"

// The entries of a save by key, integers written out as text.
using SaveEntries = std::map<std::string, std::string>;

inline SaveEntries EntriesOf(const engine::PrefStore& store) {
    SaveEntries save;
    for (const auto& entry : store.Entries()) {
        save[entry.key] = entry.kind == engine::PrefKind::Integer ? std::to_string(entry.integer) : entry.text;
    }
    return save;
}

inline SaveEntries EntriesOfFile(const std::string& path) { return EntriesOf(*engine::OpenSqlitePrefStore(path)); }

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

// `act` makes the change on a fresh copy of the save, calling the hook it is given before each write;
// `changes` reads what the file then holds against the save before the change. The change is first
// made whole, then once per write in a child process killed just before that write.
inline void ExpectAllOrNothingAtEveryKill(const std::function<void(std::function<bool()> beforeWrite)>& act,
                                          const std::function<SaveEntries()>& changes, const SaveEntries& whole) {
    int writes = 0;
    act([&] { return ++writes > 0; });
    ASSERT_EQ(changes(), whole) << "the change itself is wrong";
    ASSERT_GT(writes, 1) << "the commit counts as a write too";
    for (int killAt = 1; killAt <= writes; ++killAt) {
        SCOPED_TRACE("killed before write " + std::to_string(killAt) + " of " + std::to_string(writes));
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            int seen = 0;
            act([&] {
                if (++seen == killAt) raise(SIGKILL);
                return true;
            });
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not stopped at its write";
        const SaveEntries found = changes();
        EXPECT_TRUE(found.empty() || found == whole) << found.size() << " of " << whole.size() << " entries changed";
    }
}
