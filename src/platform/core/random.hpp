#pragma once
// The seeded generator behind every random draw of the game. Same seed, same draws.
//
// Each world owns one (a world service), seeded with kDefaultSeed until seed() is called, so
// two worlds never share or disturb each other's draws. The free functions in gc::random draw
// from the running world's generator (World::current()); drawing with no world is a
// programming error and throws std::logic_error.
#include <cstdint>
#include <random>

namespace gc {

class RandomSource {
 public:
  static constexpr uint64_t kDefaultSeed = 12345;

  void seed(uint64_t seed);
  uint64_t current_seed() const { return seed_; }
  uint64_t next_u64() { return engine_(); }
  // Unbiased draw in [0, n) by rejection; the same on every standard library.
  uint64_t below(uint64_t n);

 private:
  uint64_t seed_ = kDefaultSeed;
  std::mt19937_64 engine_{kDefaultSeed};
};

namespace random {

// Reseeds the running world's generator.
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

}  // namespace random
}  // namespace gc
