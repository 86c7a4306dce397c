#include "dungeon/spawn_random_object.hpp"

#include "dungeon/dressing.hpp"

GC_REGISTER_COMPONENT(spawn_random_object);

namespace {
constexpr int kRare = 4;         // the last entries, left out of the common draw
constexpr int kCommonUpTo = 35;  // a first draw up to this leaves the rare ones out
}  // namespace

void spawn_random_object::reflect(gc::Fields<spawn_random_object>& f) {
  GC_FIELD(f, objects);
  GC_FIELD(f, spawned);
}

int spawn_random_object::index_bound(int a, int count) {
  if (a <= kCommonUpTo && count > kRare) return count - kRare;
  return count;
}

void spawn_random_object::on_start() {
  set_enabled(false);
  const int count = static_cast<int>(objects.size());
  if (count == 0) return;
  const int a = dressing::range(world(), 0, 50);
  const gc::TemplateRef& chosen = objects[static_cast<size_t>(dressing::range(world(), 0, index_bound(a, count)))];
  if (chosen) spawned = world().instantiate(chosen, transform().position(), {}, &game_object());
}
