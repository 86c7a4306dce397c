/*
 * Reseeds and draws from a world's generator, and forwards the free functions to the current
 * world's one through source(). Each draw advances that one engine, so adding or reordering draws
 * changes all later results for a seed.
 */
#include "platform/core/random.hpp"

#include <stdexcept>

#include "platform/core/world.hpp"

namespace gc {

void RandomSource::seed(uint64_t s) {
  seed_ = s;
  engine_.seed(s);
}

uint64_t RandomSource::below(uint64_t n) {
  if (n <= 1) return 0;
  // Largest multiple of n that fits; draws at or above it are repeated, since they would favour
  // small remainders. For n = 10 the top six values are rejected.
  uint64_t limit = UINT64_MAX - (UINT64_MAX % n);
  uint64_t r;
  do {
    r = engine_();
  } while (r >= limit);
  return r % n;
}

uint64_t RandomSource::begin_run() {
  // The draw must come before seed() replaces the engine state. A preset seed serves one run only.
  uint64_t s = next_run_seed_ ? *next_run_seed_ : below(kRunSeeds);
  next_run_seed_.reset();
  seed(s);
  run_seed_ = s;
  return s;
}

namespace random {
namespace {
RandomSource& source() {
  World* world = World::current();
  if (!world) throw std::logic_error("random draw with no world running");
  return world->service<RandomSource>();
}
}  // namespace

void seed(uint64_t s) { source().seed(s); }
uint64_t current_seed() { return source().current_seed(); }
uint64_t next_u64() { return source().next_u64(); }
uint64_t begin_run() { return source().begin_run(); }
std::optional<uint64_t> run_seed() { return source().run_seed(); }

int range(int a, int b) {
  if (b <= a) return a;
  return a + static_cast<int>(source().below(static_cast<uint64_t>(static_cast<int64_t>(b) - a)));
}
int range_inclusive(int a, int b) {
  if (b < a) return a;
  return a + static_cast<int>(source().below(static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1));
}
float value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(source().next_u64() >> 40) / static_cast<float>((1u << 24) - 1);
}
float range(float a, float b) { return a + (b - a) * value(); }

}  // namespace random
}  // namespace gc
