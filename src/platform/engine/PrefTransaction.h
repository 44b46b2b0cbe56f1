// One change of the player's save made of several writes: a purchase takes the price and gives the
// item together, so a crash at any moment leaves both or neither.
#pragma once

#include "platform/engine/PrefStore.h"

namespace engine {

// Begins on construction and commits when it goes out of scope; transactions inside it join it.
class PrefTransaction {
public:
    explicit PrefTransaction(Durability durability = Durability::SurvivesPowerLoss);
    ~PrefTransaction();
    PrefTransaction(const PrefTransaction&) = delete;
    PrefTransaction& operator=(const PrefTransaction&) = delete;
};

}  // namespace engine
