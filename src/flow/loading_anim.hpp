#pragma once
// The loading curtain's own component, on the object tagged "loading" that covers the screen
// while its animator's "isOpened" is true. It lives for the whole game, so its start runs once
// a launch: that is where a player who has not handed in the tutorial's disc ("discNum0" not
// 0) is sent to the "Tutorial" scene. WaitToStart finishes an arrival behind the closed
// curtain: 99% for 2 s, then 100% and the curtain opens.
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class loading_anim : public gc::Component {
 public:
  gc::Ref<gc::GameObject> loading;  // the object tagged "loading", found on creation
  gc::Ref<gc::Text> loadingText;    // the label of "loadingText", found on creation
  int load_count = 0;               // the percentage on show
  gc::Ref<gc::GameObject> can;      // the canvas TurnOn and TurnOff switch; set in the scene

  void on_create() override;
  void on_start() override;

  // Pausing is allowed only while the game is visible: not while the curtain covers it.
  bool CanPause() const;
  gc::Routine WaitToStart();
  void TurnOn();
  void TurnOff();

  static void reflect(gc::Fields<loading_anim>& f);

 private:
  void show_count(int percent);
};
