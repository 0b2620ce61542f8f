#pragma once
// Seeded random numbers of one device, so runs repeat exactly.

#include <cstdint>
#include <random>

class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 1) : generator(seed) {}
    void Seed(uint32_t seed) { generator.seed(seed); }
    int Range(int minInclusive, int maxExclusive);  // min when the range is empty
    float Range(float minInclusive, float maxInclusive);
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 generator;
};

// The engine's static random calls, on the current device's generator.
class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
};
