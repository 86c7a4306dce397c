#pragma once
// The start room's chapter variant: the room scene lists one template per chapter, and the
// start room of a run places the one of the chapter being played under itself.
#include <vector>

#include "platform/core/engine.hpp"

class SpawnStartTemplate : public gc::Component {
 public:
  std::vector<gc::TemplateRef> templates;  // one per chapter, chapter 1 first; set in the scene
  int num = 0;                             // the chapter index, taken on creation

  void on_create() override;
  void on_start() override;

  static void reflect(gc::Fields<SpawnStartTemplate>& f);
};
