#pragma once
// The room lists of the spawn-point room chain, on the object tagged "MainCamera": rooms to
// grow through each side, a blank room, and how many spawn points have acted so far (which
// makes later rooms likelier to be the lists' first, closing entries).
#include <vector>

#include "platform/core/engine.hpp"

class map_sorted_templates : public gc::Component {
 public:
  std::vector<gc::TemplateRef> room_templates_up;
  std::vector<gc::TemplateRef> room_templates_right;
  std::vector<gc::TemplateRef> room_templates_down;
  std::vector<gc::TemplateRef> room_templates_left;
  gc::TemplateRef room_blank;
  int counter = 0;  // rooms spawned so far

  static void reflect(gc::Fields<map_sorted_templates>& f);
};
