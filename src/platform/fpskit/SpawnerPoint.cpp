/*
 * Keeps refs to the enemies started from one spawner and turns each reported death into a count,
 * leaving out dead or vanished enemies when asked who is alive.
 */
#include "platform/fpskit/SpawnerPoint.h"

#include <algorithm>

#include "platform/fpskit/EnemyAI.h"

namespace fpskit {

void SpawnerPoint::Track(EnemyAI& enemy) {
    if (std::none_of(tracked_.begin(), tracked_.end(), [&](const auto& entry) { return entry.get() == &enemy; })) tracked_.emplace_back(&enemy);
}

void SpawnerPoint::EnemyDied(EnemyAI& enemy) {
    const auto before = tracked_.size();
    // Refs whose enemy is already gone are swept out too; however many entries go, one call adds
    // at most one death.
    std::erase_if(tracked_, [&](const auto& entry) { return !entry || entry.get() == &enemy; });
    if (tracked_.size() < before) ++deaths_;
}

int SpawnerPoint::AliveCount() const { return static_cast<int>(Alive().size()); }

std::vector<EnemyAI*> SpawnerPoint::Alive() const {
    std::vector<EnemyAI*> alive;
    for (const auto& entry : tracked_) {
        if (entry && !entry->IsDead()) alive.push_back(entry.get());
    }
    return alive;
}

}  // namespace fpskit
