// Reading a driver script: the whole file, within a size limit, split into lines of words.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A script is typed by a person; anything longer was not, and is refused before it fills the memory.
inline constexpr size_t kMaxScriptBytes = 1024 * 1024;

// The script's lines, or nothing with the reason in error (missing, unreadable, over the limit).
std::optional<std::vector<std::string>> ReadScriptLines(const std::string& path, std::string& error);
// The lines of a script's text; nothing with the reason when it is over the limit.
std::optional<std::vector<std::string>> SplitScriptLines(std::string_view text, std::string& error);

// The line without its comment and the white space around it.
std::string ScriptCommand(std::string_view line);
// Splits off the first word; the rest runs to the end of the line.
std::pair<std::string, std::string> SplitWord(std::string_view text);
