/*
 * Reads the banner's chapter number on start and uses it directly as the index into templates.
 * Without a banner or a listed entry it warns and leaves spawned as it was.
 */
#include "dungeon/ChapterSpawn.hpp"

#include <string>

#include "dungeon/chapterScript.hpp"

GC_REGISTER_COMPONENT(ChapterSpawn);

void ChapterSpawn::reflect(gc::Fields<ChapterSpawn>& f) {
  GC_FIELD(f, templates);
  GC_FIELD(f, spawned);
}

void ChapterSpawn::on_start() {
  const chapterScript* banner = world().find_component<chapterScript>();
  if (!banner) {
    gc::log_warning(game_object().name() + ": the chapter being played is not known; nothing placed");
    return;
  }
  const int chapter = banner->cnum;
  // Tested before the cast, which would turn a negative number into a huge index.
  if (chapter < 0 || chapter >= static_cast<int>(templates.size())) {
    gc::log_warning(game_object().name() + ": nothing listed for chapter " + std::to_string(chapter));
    return;
  }
  const gc::TemplateRef& chosen = templates[static_cast<size_t>(chapter)];
  if (!chosen) return;  // this chapter has nothing here
  spawned = world().instantiate(chosen, transform().position(), {}, &game_object());
}
