// Random numbers from one seeded generator, so a headless run with the same seed repeats itself.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    // An integer from min (inclusive) to max (exclusive); min when the range is empty.
    static int32_t Range(int32_t min, int32_t maxExclusive);
    // A float from min to max, both inclusive.
    static float Range(float min, float max);
    static float value();
    static void InitState(uint64_t seed);
};

}  // namespace engine
