#include "platform/engine/random.h"

#include "platform/engine/world.h"

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(generator);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return World::Current().Rng().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return World::Current().Rng().Range(minInclusive, maxInclusive);
}
float Random::value() {
    return World::Current().Rng().Value();
}
