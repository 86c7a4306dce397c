#pragma once
// Removes its object at start when any object it depends on is missing (never set, or gone
// already): a decoration or helper that only makes sense beside those objects.
#include <vector>

#include "platform/core/engine.hpp"

class Check : public gc::Component {
 public:
  std::vector<gc::Ref<gc::GameObject>> gameObjRefs;  // what it depends on, set in the scene

  void on_start() override;

  static void reflect(gc::Fields<Check>& f) { GC_FIELD(f, gameObjRefs); }
};
