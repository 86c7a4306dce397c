#pragma once
// What the room-dressing components share: the chapter whose look a room takes, and the draws
// they scatter decoration with.
//
// Dressing draws come from a stream of their own, seeded from the world's seed, so that how a
// room is decorated never shifts the draws of the game itself: the same seed gives the same
// enemies, loot and fights whether or not (and however richly) the room scenes are dressed.
#include <cstdint>
#include <vector>

#include "platform/core/engine.hpp"

namespace dressing {

// The 0-based chapter index, `SummaryUI.num` - 1 (the summary screen's 1-based number, written
// by the chapter gate); -1 when there is no summary screen (a room scene loaded on its own).
int chapter_index(const gc::World& world);

// The entry of `list` for chapter index `index`, or nullptr when the list has none for it.
template <class T>
const T* for_chapter(const std::vector<T>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(index)];
}

// An integer in [a, b) from the dressing stream (a when b <= a).
int range(gc::World& world, int a, int b);

// The dressing stream: a world service, reseeded whenever the world's own seed changes.
struct Draws {
  gc::RandomSource source;
  uint64_t seeded_from = 0;
  bool seeded = false;
};

}  // namespace dressing
