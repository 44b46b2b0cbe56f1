/*
 * Prints each entry of a save as one line of key, kind and value with tabs between them. Keys and
 * texts are escaped first, so a tab or line break inside them cannot be taken for a separator.
 */
#include "app/PrefsDump.h"

#include <cstdint>

std::string EscapeForDump(const std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // As a plain char, a byte from 0x80 up can be negative and would pass for a control
        // character; unsigned, it is copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\t': escaped += "\\t"; break;
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            case '\0': escaped += "\\0"; break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    constexpr char kHex[] = "0123456789abcdef";
                    escaped += "\\x";
                    // The high half comes first: byte 0x1b is written as \x1b.
                    escaped += kHex[byte >> 4];
                    escaped += kHex[byte & 0xf];
                } else {
                    escaped += c;
                }
        }
    }
    return escaped;
}

int DumpPrefs(const engine::PrefStore& store, std::FILE* const out, std::FILE* const errors) {
    const engine::SaveState state = store.State();
    if (!state.readable) {
        std::fprintf(errors, "emberfront: the save could not be read: %s\n", state.cannotSave.c_str());
        return 1;
    }
    for (const auto& entry : store.Entries()) {
        const std::string key = EscapeForDump(entry.key);
        if (entry.kind == engine::PrefKind::Integer) {
            std::fprintf(out, "%s\tint\t%lld\n", key.c_str(), static_cast<long long>(entry.integer));
        } else {
            std::fprintf(out, "%s\ttext\t%s\n", key.c_str(), EscapeForDump(entry.text).c_str());
        }
    }
    // A readable save with a cannotSave reason is still dumped in full; the note goes to the error
    // stream and the result stays 0.
    if (!state.cannotSave.empty()) std::fprintf(errors, "emberfront: the save is read, but %s\n", state.cannotSave.c_str());
    return 0;
}
