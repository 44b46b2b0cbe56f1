/*
 * Draws every number from one static generator whose state each draw advances, so the same seed
 * followed by the same calls in the same order repeats the same results.
 */
#include "platform/engine/Random.h"

namespace engine {
namespace {

// SplitMix64: small, fast and the same on every compiler, unlike the standard distributions.
struct Generator {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t Next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
};

Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

}  // namespace

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting: from -2147483648 to 2147483647 the span is 4294967295, too large
    // for int32_t.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(TheGenerator().Next() % span));
}

float Random::value() {
    // Keeps the top 24 bits, which a float holds exactly, so the result runs from 0 to
    // 16777215/16777216 and never reaches 1.
    return static_cast<float>(TheGenerator().Next() >> 40) / static_cast<float>(1 << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

void Random::InitState(uint64_t seed) { TheGenerator().state = seed; }

}  // namespace engine
