#pragma once
// A cell of the dungeon grid: X grows to the right, Y upward.
#include <cstdint>

#include "platform/core/engine.hpp"

struct GridPosition {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const GridPosition&) const = default;
  GridPosition operator+(GridPosition o) const { return {x + o.x, y + o.y}; }

  static void reflect(gc::Fields<GridPosition>& f) {
    GC_FIELD(f, x);
    GC_FIELD(f, y);
  }
};
