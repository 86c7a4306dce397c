#include "flow/FinishLoading.hpp"

#include "common/anims.hpp"
#include "flow/loading_anim.hpp"
#include "platform/anim/animator.hpp"
#include "player/player.hpp"
#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(FinishLoading);

void FinishLoading::on_start() {
  load = world().find_component<loading_anim>();
  if (!load) return;
  auto* curtain = load->get_component<gc::Animator>();
  if (!curtain || !curtain->get_bool(anim_params::isOpened)) return;
  if (auto* avatar = world().find_component<player>()) avatar->isPaused = false;
  if (auto* weapons = world().find_component<guns>()) weapons->isPaused = false;
  start_routine(load->WaitToStart());
}
