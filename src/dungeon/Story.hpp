#pragma once
// One chapter's story: its characters, in the order in which they are placed.
#include <vector>

#include "platform/core/engine.hpp"

struct Story {
  std::vector<gc::TemplateRef> NPC;

  static void reflect(gc::Fields<Story>& f) { GC_FIELD(f, NPC); }
};
