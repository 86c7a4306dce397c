#pragma once
// One disc on the hub gramophone's shelf. A click shows it in the screen's preview slot with
// its title and description, and puts it on the listen button.
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class GramophoneUI;

class GramophoneDisc : public gc::Component {
 public:
  int numOfDisc = 1;                    // the chapter, 1-based; set in the scene
  gc::Ref<gc::GameObject> ImageOfSlot;  // the preview slot (tag "slot2")
  gc::Ref<gc::GameObject> DiscName;     // the preview's title label; set in the scene
  gc::Ref<gc::Text> description;        // the preview's description; set in the scene
  gc::Ref<GramophoneUI> g;              // the screen (tag "gramophone")
  gc::Ref<gc::GameObject> button;       // the listen button; set in the scene

  void on_start() override;

  void clickOnDisc();

  static void reflect(gc::Fields<GramophoneDisc>& f);

 private:
  void find_parts();
};
