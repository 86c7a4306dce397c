/*
 * Opens the loading curtain after a short wait, then removes itself.
 */
#include "flow/loadingHolder.hpp"

#include "common/anims.hpp"
#include "common/tags.hpp"
#include "platform/anim/animator.hpp"

GC_REGISTER_COMPONENT(loadingHolder);

void loadingHolder::on_start() {
  loading = world().find_with_tag(tags::loading);
  start_routine(WaitToClose());
}

gc::Routine loadingHolder::WaitToClose() {
  co_await gc::wait_seconds(1);
  if (loading)
    if (auto* curtain = loading->get_component<gc::Animator>()) curtain->set_bool(anim_params::isOpened, false);
  // Comes last and outside the check, so the object goes even without a curtain.
  world().destroy(&game_object());
}
