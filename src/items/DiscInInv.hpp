#pragma once
// A chapter's disc in a backpack slot. Handed in at the level's gramophone (E there, a click
// on the entry there, or the TAKE button there) it finishes the chapter: the chapter is won
// with its best time and experience, the run's experience goes into the bank and the summary
// opens as "COMPLETED!". Used anywhere else it only says where to take it.
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class GramophoneInGame;
class RoomController;
class player;

class DiscInInv : public gc::Component {
 public:
  gc::Ref<GramophoneInGame> g;             // the level's gramophone, when it stands in a live room
  int discNum = 0;                         // the chapter, 0 for the tutorial; set in the template
  gc::Ref<gc::GameObject> WarningBox;      // the HUD's message box (tag "WarningBox")
  gc::Ref<gc::Text> WarningText;           // its line (tag "WarningText")
  float exp = 0;                           // the run's experience at the hand-in
  float time = 0;                          // the run's seconds at the hand-in
  gc::Ref<player> Player;                  // tag "Player"
  gc::Ref<gc::GameObject> SumUI;           // the summary screen (tag "sumUI")
  gc::Ref<RoomController> roomController;  // in a level only

  void on_start() override;
  void on_frame() override;

  // The hand-in; away from the gramophone only the warning.
  void UseDisc();
  // The message box's line at a hand-in of the disc of chapter `discNum` (0, the tutorial).
  static std::string finished_line(int discNum);

  static void reflect(gc::Fields<DiscInInv>& f);

 private:
  void find_parts();
  void warn(const std::string& line);
};
