#include "props/Check.hpp"

#include <algorithm>

GC_REGISTER_COMPONENT(Check);

void Check::on_start() {
  // A Ref reads empty both when it was never set and once its object is gone; an object
  // already on its way out this frame counts as gone too.
  auto missing = [](const gc::Ref<gc::GameObject>& o) { return !o || o->destroy_pending(); };
  if (std::any_of(gameObjRefs.begin(), gameObjRefs.end(), missing)) world().destroy(&game_object());
}
