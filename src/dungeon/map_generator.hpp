#pragma once
// A spawn point of the room chain, inside a room template: on its first frame it grows one
// room through its side, drawn from that side's list in `map_sorted_templates`, and is done.
// A spawn point that meets one which has already acted gives way and goes, so that two rooms
// never grow into the same place. The chain is separate from the level's layout generator.
#include "dungeon/map_sorted_templates.hpp"
#include "platform/core/engine.hpp"

class map_generator : public gc::Component {
 public:
  int direction = 0;                   // 1 up, 2 right, 3 down, 4 left; set in the template
  bool spawn = false;                  // acted already
  bool last = false;                   // counts, but places nothing
  gc::Ref<map_sorted_templates> list;  // found on creation on the object tagged "MainCamera"

  void on_create() override;
  void on_start() override;
  void on_frame() override;
  void on_trigger_begin(const gc::Contact& contact) override;

  void RandomRoom();
  // The index drawn into a room list of `length` entries after `counter` rooms, for a draw r
  // from [0, 100). Lists of fewer than three entries get their last entry instead of one past.
  static int chance_for(int r, int length, int counter);
  int chance(int length);

  static void reflect(gc::Fields<map_generator>& f);
};
