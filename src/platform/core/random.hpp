#pragma once
// The seeded generator behind every random draw of the game. Same seed, same draws.
//
// Each world owns one (a world service), seeded with kDefaultSeed until seed() is called, so
// two worlds never share or disturb each other's draws. The free functions in gc::random draw
// from the running world's generator (World::current()); drawing with no world is a
// programming error and throws std::logic_error.
//
// A run of the game (a level, from its build to its end) plays on a seed of its own, drawn
// when the level starts building and short enough for a player to read off the pause panel
// and type back: `--seed N` makes N the first run's seed, so the dungeon shown with N comes
// back with it, whatever was drawn in the hub before.
#include <cstdint>
#include <optional>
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

  // Run seeds are drawn below this: nine digits at most.
  static constexpr uint64_t kRunSeeds = 1000000000;
  // The seed the next run plays on instead of a drawn one (--seed).
  void set_next_run_seed(uint64_t seed) { next_run_seed_ = seed; }
  // Starts a run: takes the seed set for it, or draws one, reseeds with it and returns it.
  uint64_t begin_run();
  // The seed of the run being played (or last played); nothing before the first run.
  std::optional<uint64_t> run_seed() const { return run_seed_; }

 private:
  uint64_t seed_ = kDefaultSeed;
  std::optional<uint64_t> next_run_seed_;
  std::optional<uint64_t> run_seed_;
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
// RandomSource::begin_run() and run_seed() of the running world's generator.
uint64_t begin_run();
std::optional<uint64_t> run_seed();

}  // namespace random
}  // namespace gc
