/*
 * Draws seeded numbers from a device's own generator; the static calls look up the active world
 * and forward to its source, or return the fallback without drawing.
 */
#include "platform/engine/random.h"

#include "platform/engine/world.h"

int RandomSource::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing, so the generator's sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(generator);
}

// Outside any device the lower bound (0 for value): there is no generator to draw from.
int Random::Range(int minInclusive, int maxExclusive) {
    World* world = World::Active("Random.Range");
    return world != nullptr ? world->Rng().Range(minInclusive, maxExclusive) : minInclusive;
}
float Random::Range(float minInclusive, float maxInclusive) {
    World* world = World::Active("Random.Range");
    return world != nullptr ? world->Rng().Range(minInclusive, maxInclusive) : minInclusive;
}
float Random::value() {
    World* world = World::Active("Random.value");
    return world != nullptr ? world->Rng().Value() : 0.0f;
}
