/*
 * Asks dressing for the chapter's index and colour, then writes that colour to the listed
 * renderers that still exist. Without a colour the renderers keep their own.
 */
#include "dungeon/DoorColor.hpp"

#include <string>

#include "dungeon/dressing.hpp"

GC_REGISTER_COMPONENT(DoorColor);

void DoorColor::reflect(gc::Fields<DoorColor>& f) {
  GC_FIELD(f, colors);
  GC_FIELD(f, sprites);
  GC_FIELD(f, level_num);
}

void DoorColor::on_start() {
  level_num = dressing::chapter_index(world());
  set_enabled(false);
  const gc::Color* color = dressing::for_chapter(colors, level_num);
  if (!color) {
    // A negative index returns without a warning.
    if (level_num >= 0)
      gc::log_warning(game_object().name() + ": no door colour listed for chapter index " + std::to_string(level_num));
    return;
  }
  // A door piece already cleared away by its door is simply gone.
  for (gc::Ref<gc::SpriteRenderer>& sprite : sprites)
    if (sprite) sprite->color = *color;
}
