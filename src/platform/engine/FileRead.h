// Reading a small file from outside the game (a configuration, a script) safely: only a plain file,
// and only up to a size limit, so a pipe, a device or a huge file cannot stall or exhaust the game.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing with the reason in error: missing, not a plain file, unreadable, or
// longer than maxBytes.
std::optional<std::string> ReadSmallFile(const std::string& path, size_t maxBytes, std::string& error);

}  // namespace engine
