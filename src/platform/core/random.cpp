#include "platform/core/random.hpp"

#include <random>

namespace gc::random {
namespace {
uint64_t g_seed = 12345;
std::mt19937_64& engine() {
  static std::mt19937_64 e(g_seed);
  return e;
}
// Unbiased draw in [0, n) by rejection; the same on every standard library.
uint64_t below(uint64_t n) {
  if (n <= 1) return 0;
  uint64_t limit = UINT64_MAX - (UINT64_MAX % n);
  uint64_t r;
  do { r = engine()(); } while (r >= limit);
  return r % n;
}
}  // namespace

void seed(uint64_t s) { g_seed = s; engine().seed(s); }
uint64_t current_seed() { return g_seed; }
uint64_t next_u64() { return engine()(); }

int range(int a, int b) {
  if (b <= a) return a;
  return a + static_cast<int>(below(static_cast<uint64_t>(static_cast<int64_t>(b) - a)));
}
int range_inclusive(int a, int b) {
  if (b < a) return a;
  return a + static_cast<int>(below(static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1));
}
float value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}
float range(float a, float b) { return a + (b - a) * value(); }

}  // namespace gc::random
