#pragma once
// A spot in a room scene that places what belongs to the chapter being played. Room scenes
// serve every chapter, so the spot lists one template per chapter (chapter 0, the tutorial,
// first) and, when it starts, places the one of the chapter banner's number under itself, so
// that it travels and goes with its room. An empty entry places nothing for that chapter.
#include <vector>

#include "platform/core/engine.hpp"

class ChapterSpawn : public gc::Component {
 public:
  std::vector<gc::TemplateRef> templates;  // one per chapter, chapter 0 first
  gc::Ref<gc::GameObject> spawned;         // state: the object placed, if any

  void on_start() override;

  static void reflect(gc::Fields<ChapterSpawn>& f);
};
