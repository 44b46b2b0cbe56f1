// Text encodings of record values, parsed the same way on every device and never failing a caller.
#include "data/Profile.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/PrefStore.h"

using engine::PlayerPrefs;

namespace {

constexpr int32_t FIRST_RUN = 1;
constexpr int32_t SEEDED = 0;

struct ParsedInt {
    int32_t value = 0;
    // Empty when the text was a number.
    std::string error;
};

bool IsSpace(const char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// from_chars knows no plus sign; a lone leading one is allowed, a second sign after it is not.
std::string_view WithoutPlus(const std::string_view number) {
    if (number.size() > 1 && number.front() == '+' && number[1] != '-' && number[1] != '+') {
        return number.substr(1);
    }
    return number;
}

std::string Quoted(const std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

// Base-10 only and independent of the locale, so a save reads back on any device.
ParsedInt ParseInt(const std::string_view text) {
    const std::string_view number = WithoutPlus(Trimmed(text));
    ParsedInt parsed;
    const char* const end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, parsed.value);
    if (error == std::errc::result_out_of_range) {
        parsed.error = Quoted(text).append(" is outside the 32-bit integer range");
    } else if (error != std::errc() || stop != end) {
        parsed.error = Quoted(text).append(" is not a base-10 integer");
    }
    return parsed;
}

}  // namespace

bool Profile::getBool(const std::string_view tag) const {
    const ParsedInt parsed = ParseInt(PlayerPrefs::GetString(tag, "0"));
    if (!parsed.error.empty()) {
        engine::Log::Line(parsed.error);
        return false;
    }
    return parsed.value != 0;
}

void Profile::setBool(const std::string_view tag, const bool value) const { setInt(tag, value ? 1 : 0); }

int32_t Profile::getInt(const std::string_view tag) const {
    const ParsedInt parsed = ParseInt(PlayerPrefs::GetString(tag, "0"));
    return parsed.error.empty() ? parsed.value : 0;
}

void Profile::setInt(const std::string_view tag, const int32_t value) const {
    char text[std::numeric_limits<int32_t>::digits10 + 3];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    PlayerPrefs::SetString(tag, std::string_view(text, static_cast<size_t>(written.ptr - text)));
}

float Profile::getFloat(const std::string_view tag) const {
    const std::string stored = PlayerPrefs::GetString(tag, "");
    const std::string_view number = WithoutPlus(Trimmed(stored));
    float value = 0.0f;
    return engine::ParseFloat(number, value) ? value : 0.0f;
}

void Profile::setFloat(const std::string_view tag, const float value) const {
    // The shortest text that reads back as the same float, in the classic form on every device.
    PlayerPrefs::SetString(tag, engine::FloatText(value));
}

std::string Profile::getString(const std::string_view tag) const { return PlayerPrefs::GetString(tag, ""); }

void Profile::setString(const std::string_view tag, const std::string_view value) const {
    PlayerPrefs::SetString(tag, value);
}

bool Profile::isFirstTime() { return PlayerPrefs::GetInt(FIRST_TIME_TAG, FIRST_RUN) == FIRST_RUN; }

bool Profile::firstTimeFlagIsDamaged() {
    // No integer entry reads as both fallbacks at once.
    return PlayerPrefs::HasKey(FIRST_TIME_TAG) && PlayerPrefs::GetInt(FIRST_TIME_TAG, FIRST_RUN) == FIRST_RUN &&
           PlayerPrefs::GetInt(FIRST_TIME_TAG, SEEDED) == SEEDED;
}

bool Profile::hasSavedProgress() {
    for (const engine::PrefEntry& entry : PlayerPrefs::Store().Entries()) {
        if (entry.key != FIRST_TIME_TAG) return true;
    }
    return false;
}

void Profile::saveFirstTime(const bool isFirstTime) {
    PlayerPrefs::SetInt(FIRST_TIME_TAG, isFirstTime ? FIRST_RUN : SEEDED);
    PlayerPrefs::Save();
}
