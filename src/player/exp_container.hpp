#pragma once
// The experience orbs a dying enemy may leave; on the object tagged "scene".
#include <vector>

#include "platform/core/engine.hpp"

class exp_container : public gc::Component {
 public:
  std::vector<gc::TemplateRef> exp;
  static void reflect(gc::Fields<exp_container>& f) { GC_FIELD(f, exp); }
};
