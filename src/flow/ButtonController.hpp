#pragma once
// The on-screen action button's handler: ButtonClick takes or uses what the avatar stands
// at. Of the things whose own reach flag says the avatar stands at them it picks, by kind,
// a thing for the backpack (a world item or ammunition), else a weapon on the floor, else an
// interactive stand, and of several of one kind the nearest to the avatar; a thing out of
// reach is passed over, so a second one elsewhere in the room never swallows the press
// (items/pick_up_button.hpp).
#include "platform/core/engine.hpp"

class ButtonController : public gc::Component {
 public:
  void ButtonClick();
  static void reflect(gc::Fields<ButtonController>& f) { GC_METHOD(f, ButtonClick); }
};
