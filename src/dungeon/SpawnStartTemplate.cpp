#include "dungeon/SpawnStartTemplate.hpp"

#include <string>

#include "dungeon/dressing.hpp"

GC_REGISTER_COMPONENT(SpawnStartTemplate);

void SpawnStartTemplate::reflect(gc::Fields<SpawnStartTemplate>& f) {
  GC_FIELD(f, templates);
  GC_FIELD(f, num);
}

void SpawnStartTemplate::on_create() { num = dressing::chapter_index(world()); }

void SpawnStartTemplate::on_start() {
  const gc::TemplateRef* chosen = dressing::for_chapter(templates, num);
  if (!chosen || !*chosen) {
    // A room seen outside a run (no chapter being played) keeps its plain look.
    if (num >= 0)
      gc::log_warning(game_object().name() + ": no start room listed for chapter index " + std::to_string(num));
    return;
  }
  world().instantiate(*chosen, transform().position(), {}, &game_object());
}
