#pragma once
// The game's one random source. Seeding it (--seed, tests) makes a whole run repeatable.
#include <cstdint>

class Random {
public:
    static void Seed(uint32_t seed);
    // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max]; the bounds may come in either order.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
};
