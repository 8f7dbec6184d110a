/*
 * Draws all its numbers from one mutex-guarded engine, which starts from the system's random
 * device until Seed resets it.
 */
#include "engine/Random.h"

#include <mutex>
#include <random>

namespace {
std::mutex g_Mutex;
std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
}  // namespace

void Random::Seed(uint32_t seed) {
    std::lock_guard lock(g_Mutex);
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns before drawing, so it does not advance the seeded sequence.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::lock_guard lock(g_Mutex);
    std::uniform_int_distribution<long long> dist(minInclusive, static_cast<long long>(maxExclusive) - 1);
    return static_cast<int>(dist(Engine()));
}

float Random::Value() {
    std::lock_guard lock(g_Mutex);
    // 24 bits of the draw give every float step of [0, 1] with 1 itself included.
    return static_cast<float>(Engine()() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    // Value takes g_Mutex itself; the mutex is not recursive, so holding it here would deadlock.
    float t = Value();
    return min + (max - min) * t;
}
