#include "platform/engine/PrefTransaction.h"

namespace engine {

PrefTransaction::PrefTransaction(const Durability durability) : durability_(durability) { PlayerPrefs::Store().Begin(); }

PrefTransaction::~PrefTransaction() { PlayerPrefs::Store().Commit(durability_); }

}  // namespace engine
