#pragma once
// The on-screen action button's handler: ButtonClick takes or uses what the avatar stands
// at. Of the things whose own reach flag says the avatar stands at them it picks, by kind, a
// weapon on the floor, and of several of one kind the nearest to the avatar; a thing out of
// reach is passed over, so a second one elsewhere in the room never swallows the press.
//
// World items (taken into the backpack) come before weapons and interactive stands after
// them; neither kind exists in the game yet, so today only weapons are served.
#include "platform/core/engine.hpp"

class ButtonController : public gc::Component {
 public:
  void ButtonClick();
  static void reflect(gc::Fields<ButtonController>& f) { GC_METHOD(f, ButtonClick); }
};
