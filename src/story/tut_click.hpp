#pragma once
// The tutorial's note that ammunition was used from the backpack, fitting the weapon in hand
// or not: the backpack calls Click() while the tutorial is still to do.
#include "platform/core/engine.hpp"

class tut_click : public gc::Component {
 public:
  bool clicked = false;

  void Click() { clicked = true; }

  static void reflect(gc::Fields<tut_click>& f);
};
