// Numbers on a driver script's lines: whole counts, decimals and spans of game time. Anything else
// (trailing junk, nan, infinity, a value out of range) is a malformed line, never a silent zero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The longest span one driver line may run: an hour of game time.
inline constexpr double kMaxScriptSeconds = 3600;
inline constexpr int kScriptFramesPerSecond = 60;
// The most frames one line may run: the same hour of game time as the longest `seconds`.
inline constexpr int kMaxFramesPerLine = static_cast<int>(kMaxScriptSeconds) * kScriptFramesPerSecond;

// A whole number from 0 to the 32-bit limit.
int ParseCount(std::string_view text, const std::string& what);
// A finite decimal number.
double ParseDecimal(std::string_view text, const std::string& what);
// Seconds from 0 to kMaxScriptSeconds, as a number of frames at the driver's fixed rate.
int ParseSecondsAsFrames(std::string_view text, const std::string& what);
