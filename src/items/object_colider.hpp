#pragma once
// A stand that opens a screen (the shop, the skill board): standing at it shows a hint; E, or
// the shared on-screen pick-up button, opens the screen, and the screen's close control shuts
// it. Walking away leaves an open screen open.
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"

class object_colider : public gc::Component {
 public:
  gc::Ref<gc::GameObject> obj_to_show;  // hint shown while the player is in range
  gc::Ref<gc::GameObject> canvas;       // holds the screen canvas the stand opens
  bool canPickUp = false;               // the player is in range
  bool withSound = false;               // "pop_sound" when opened with E; set in the scene
  gc::Ref<gc::Button> pickUp_btn;       // the shared on-screen pick-up button, when there is one

  void on_start() override;
  void on_frame() override;
  void on_trigger_begin(const gc::Contact& contact) override;
  void on_trigger_end(const gc::Contact& contact) override;

  // Opens the screen, with the pointer shown, when the player is in range.
  void TurnOn();
  // Closes it and hides the pointer, wherever the player is.
  void TurnOff();

  static void reflect(gc::Fields<object_colider>& f);
};
