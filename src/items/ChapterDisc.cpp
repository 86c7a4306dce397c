/*
 * Lays one disc at start, picked by chapter number, and logs a warning when none can be chosen.
 */
#include "items/ChapterDisc.hpp"

#include "dungeon/chapterScript.hpp"

GC_REGISTER_COMPONENT(ChapterDisc);

void ChapterDisc::reflect(gc::Fields<ChapterDisc>& f) {
  GC_FIELD(f, discs);
  GC_FIELD(f, disc);
}

void ChapterDisc::on_start() {
  const chapterScript* banner = world().find_component<chapterScript>();
  if (!banner) {
    gc::log_warning("boss room: the chapter being played is not known; no disc laid");
    return;
  }
  const int chapter = banner->cnum;
  // The range is checked before the cast and the lookup: three entries serve chapters 0 to 2, and
  // an unset entry also counts as missing.
  if (chapter < 0 || chapter >= static_cast<int>(discs.size()) || !discs[static_cast<size_t>(chapter)]) {
    gc::log_warning("boss room: no disc for chapter " + std::to_string(chapter));
    return;
  }
  // Under the spot, so that it travels and goes with its room.
  disc = world().instantiate(discs[static_cast<size_t>(chapter)], transform().position(), {}, &game_object());
}
