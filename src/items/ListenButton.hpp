#pragma once
// The gramophone screen's listen button: plays the picked disc's song ("Disc_level_1" to
// "Disc_level_7") or stops the one playing. It waits, not interactable, until a disc is picked.
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class ListenButton : public gc::Component {
 public:
  int NumOfDiscToPlay = 0;  // the picked disc, 0 until one is picked
  bool isPlaying = false;
  std::vector<gc::Color> color;  // [0] idle, [1] playing; set in the scene
  bool work = true;              // still waiting for the first pick
  gc::Ref<gc::Text> Play_text;   // the button's label

  void on_start() override;
  void on_frame() override;

  void SwitchC();
  void Play();
  // Stops the disc that plays, which need not be the one picked since.
  void Stop();

  static void reflect(gc::Fields<ListenButton>& f);

 private:
  void paint(size_t which);
  int playing_ = 0;  // the disc Play started, 0 when none
};
