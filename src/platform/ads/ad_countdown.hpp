#pragma once
// AdCountdown: the full-screen object a local rewarded video shows while it plays. It counts
// down in real time, keeps its text up to date for the screen, and tells the video when it is
// over (then it removes itself). It lives across scene loads so a reward is never lost, and
// its canvas sits above every other one so nothing under it takes a click.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/reflection.hpp"

namespace gc {

class AdCountdown : public Component {
 public:
  float seconds_left = 0;
  std::string text;  // "Reward in 3"

  static void reflect(Fields<AdCountdown>& f);
  void on_frame() override;

  // Puts the full-screen backdrop and the countdown label up and starts counting.
  void begin(float seconds);

 private:
  void build_screen();
  void refresh_text();
  Ref<GameObject> label_;
};

}  // namespace gc
