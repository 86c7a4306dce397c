#pragma once
// The level's gramophone in the start room, tag "GramophoneInGame". Standing at it shows its
// hint; a disc carried there is handed in by E, by a click on the disc in the backpack, or by
// the shared on-screen TAKE button.
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"

class GramophoneInGame : public gc::Component {
 public:
  bool CanGiveDisc = false;        // the player stands at it
  gc::Ref<gc::GameObject> Name;    // the hint shown while the player is there
  gc::Ref<gc::Button> pickUp_btn;  // the shared on-screen button, when there is one

  void on_start() override;
  void on_frame() override;
  void on_trigger_persist(const gc::Contact& contact) override;
  void on_trigger_end(const gc::Contact& contact) override;

  // Hands in every disc in the backpack (what TAKE does here); true when there was one.
  bool GiveDiscs();

  static void reflect(gc::Fields<GramophoneInGame>& f);
};
