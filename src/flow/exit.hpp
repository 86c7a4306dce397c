#pragma once
// The quit control: exit_app ends the game after this frame. The class shares its name with
// the C library's exit(), so code outside the class names it `class exit`.
#include "platform/core/engine.hpp"

class exit : public gc::Component {
 public:
  void exit_app();
  static void reflect(gc::Fields<exit>& f) { GC_METHOD(f, exit_app); }
};
