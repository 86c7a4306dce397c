#include "dungeon/dressing.hpp"

#include "progression/SummaryUI.hpp"

namespace dressing {

int chapter_index(const gc::World& world) {
  const SummaryUI* summary = world.find_component<SummaryUI>();
  return summary ? summary->num - 1 : -1;
}

int range(gc::World& world, int a, int b) {
  if (b <= a) return a;
  Draws& draws = world.service<Draws>();
  const uint64_t seed = world.service<gc::RandomSource>().current_seed();
  if (!draws.seeded || draws.seeded_from != seed) {
    // A fixed odd constant keeps the stream apart from the game's, which starts from `seed`.
    draws.source.seed(seed ^ 0x9e3779b97f4a7c15ull);
    draws.seeded_from = seed;
    draws.seeded = true;
  }
  return a + static_cast<int>(draws.source.below(static_cast<uint64_t>(static_cast<int64_t>(b) - a)));
}

}  // namespace dressing
