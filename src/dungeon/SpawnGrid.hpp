#pragma once
// The floor of the chapter being played: the room scene lists one floor template per chapter
// and each room places the one of its chapter under itself, once.
#include <vector>

#include "platform/core/engine.hpp"

class SpawnGrid : public gc::Component {
 public:
  std::vector<gc::TemplateRef> grids;  // one per chapter, chapter 1 first; set in the scene
  int level_num = 0;                   // the chapter index, taken on start

  void on_start() override;

  static void reflect(gc::Fields<SpawnGrid>& f);
};
