// `--prefs-dump`: every entry of the save, one per line, so a person or a script can read it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/engine/PrefStore.h"

// The text with tab, newline, other control characters and the backslash written as escapes (\t, \n,
// \0, \x1b, \\), so a key or a value can never start a line of its own or forge a column.
std::string EscapeForDump(std::string_view text);

// Prints the store's entries sorted by key: key, tab, `text` or `int`, tab, value. Returns the exit
// status: 1 when the save itself could not be read.
int DumpPrefs(const engine::PrefStore& store, std::FILE* out, std::FILE* errors);
