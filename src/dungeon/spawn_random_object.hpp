#pragma once
// One random object from a list set in the scene, placed under itself when the room starts.
// The last four entries are the rare ones: they can come out in only 14 of 50 starts.
#include <vector>

#include "platform/core/engine.hpp"

class spawn_random_object : public gc::Component {
 public:
  std::vector<gc::TemplateRef> objects;  // the choices, the four rare ones last; set in the scene
  gc::Ref<gc::GameObject> spawned;       // state: what was placed, if anything

  void on_start() override;

  // The exclusive upper bound of the index drawn for a first draw `a` from [0, 50) over a list
  // of `count` entries. A list of four or fewer has no common part, so it is drawn whole.
  static int index_bound(int a, int count);

  static void reflect(gc::Fields<spawn_random_object>& f);
};
