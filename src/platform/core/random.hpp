#pragma once
// The one seeded generator behind every random draw of the game. Same seed, same draws.
#include <cstdint>

namespace gc::random {

void seed(uint64_t seed);
uint64_t current_seed();
// Integer in [a, b): b itself is never drawn. Returns a when b <= a.
int range(int a, int b);
// Integer in a..b, both ends included.
int range_inclusive(int a, int b);
// Float in a..b, both ends included.
float range(float a, float b);
// Float in 0..1.
float value();
// Raw 64-bit draw (for hashing and tests).
uint64_t next_u64();

}  // namespace gc::random
