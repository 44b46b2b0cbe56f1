/*
 * Loads a script and cuts it into lines and words. ReadScriptLines gathers the bytes and leaves
 * the splitting to SplitScriptLines, which also takes text from other sources; ScriptCommand and
 * SplitWord then work on single lines. The strings returned are copies, so the input need not
 * outlive the call.
 */
#include "app/ScriptReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
    // unique_ptr skips its deleter on null, so a failed fopen never reaches fclose.
    void operator()(std::FILE* const file) const { std::fclose(file); }
};

std::string_view Trim(const std::string_view text) {
    // The carriage return is included so that lines ending in CRLF compare cleanly.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string TooLong() { return "the script is longer than " + std::to_string(kMaxScriptBytes / 1024) + " KiB"; }

}  // namespace

std::optional<std::vector<std::string>> ReadScriptLines(const std::string& path, std::string& error) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot read the script '" + path + "' (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::string text;
    char buffer[64 * 1024];
    // Reads at most one buffer past the limit, enough for SplitScriptLines to see the excess.
    while (text.size() <= kMaxScriptBytes) {
        const size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, got);
        if (got < sizeof buffer) break;
    }
    if (std::ferror(file.get())) {
        error = "cannot read the script '" + path + "' (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    return SplitScriptLines(text, error);
}

std::optional<std::vector<std::string>> SplitScriptLines(const std::string_view text, std::string& error) {
    if (text.size() > kMaxScriptBytes) {
        error = TooLong();
        return std::nullopt;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        lines.emplace_back(text.substr(start, stop - start));
        // A final newline adds no empty line, but inner blank lines are kept so line numbers stay
        // true.
        start = stop + 1;
    }
    return lines;
}

// A '#' starts a comment anywhere, even inside a value.
std::string ScriptCommand(const std::string_view line) { return std::string(Trim(line.substr(0, line.find('#')))); }

std::pair<std::string, std::string> SplitWord(const std::string_view text) {
    const std::string_view trimmed = Trim(text);
    const auto space = trimmed.find_first_of(" \t");
    if (space == std::string_view::npos) return {std::string(trimmed), {}};
    return {std::string(trimmed.substr(0, space)), std::string(Trim(trimmed.substr(space + 1)))};
}
