#pragma once
// Removes its object when told: an effect whose animation ends with an event that calls
// `dest` goes away at the end of that clip, without a timer of its own.
#include "platform/core/engine.hpp"

class destroy : public gc::Component {
 public:
  void dest();

  static void reflect(gc::Fields<destroy>& f) { GC_METHOD(f, dest); }
};
