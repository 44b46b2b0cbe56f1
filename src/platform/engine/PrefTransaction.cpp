#include "platform/engine/PrefTransaction.h"

namespace engine {

PrefTransaction::PrefTransaction(const Durability durability) { PlayerPrefs::Store().Begin(durability); }

PrefTransaction::~PrefTransaction() { PlayerPrefs::Store().Commit(); }

}  // namespace engine
