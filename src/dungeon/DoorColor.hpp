#pragma once
// The colour of a room's doors in the chapter being played: the renderers listed in the
// scene are tinted once, when the room starts, with the chapter's entry.
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/sprite_renderer.hpp"

class DoorColor : public gc::Component {
 public:
  std::vector<gc::Color> colors;                     // one per chapter, chapter 1 first
  std::vector<gc::Ref<gc::SpriteRenderer>> sprites;  // what to tint; set in the scene
  int level_num = 0;                                 // the chapter index, taken on start

  void on_start() override;

  static void reflect(gc::Fields<DoorColor>& f);
};
