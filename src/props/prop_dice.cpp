#include "props/prop_dice.hpp"

#include <stdexcept>

#include "platform/core/world.hpp"

namespace prop_dice {
namespace {

// Set apart from the run's seed so that the props' draws are not the game's first draws again.
constexpr uint64_t kSeedOffset = 0x9e3779b97f4a7c15ull;

// The world's prop generator, seeded from the world's generator's seed on first use (and again
// whenever that seed has changed since: a reseeded run deals its props afresh).
struct PropRandom {
  gc::RandomSource source;
  bool seeded = false;
  uint64_t from_seed = 0;
};

gc::RandomSource& source() {
  gc::World* world = gc::World::current();
  if (!world) throw std::logic_error("prop draw with no world running");
  PropRandom& dice = world->service<PropRandom>();
  const uint64_t run_seed = gc::random::current_seed();
  if (!dice.seeded || dice.from_seed != run_seed) {
    dice.source.seed(run_seed ^ kSeedOffset);
    dice.seeded = true;
    dice.from_seed = run_seed;
  }
  return dice.source;
}

}  // namespace

int range_inclusive(int a, int b) {
  if (b < a) return a;
  return a + static_cast<int>(source().below(static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1));
}

int range(int a, int b) {
  if (b <= a) return a;
  return a + static_cast<int>(source().below(static_cast<uint64_t>(static_cast<int64_t>(b) - a)));
}

}  // namespace prop_dice
