#include "dungeon/SpawnGrid.hpp"

#include <string>

#include "dungeon/dressing.hpp"

GC_REGISTER_COMPONENT(SpawnGrid);

void SpawnGrid::reflect(gc::Fields<SpawnGrid>& f) {
  GC_FIELD(f, grids);
  GC_FIELD(f, level_num);
}

void SpawnGrid::on_start() {
  level_num = dressing::chapter_index(world());
  set_enabled(false);
  const gc::TemplateRef* chosen = dressing::for_chapter(grids, level_num);
  // Without an entry the room keeps the plain floor it is drawn with; outside a run (no
  // chapter being played) that is expected.
  if (!chosen || !*chosen) {
    if (level_num >= 0)
      gc::log_warning(game_object().name() + ": no floor listed for chapter index " + std::to_string(level_num));
    return;
  }
  world().instantiate(*chosen, transform().position(), {}, &game_object());
}
