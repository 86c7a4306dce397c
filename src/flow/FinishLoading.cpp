#include "flow/FinishLoading.hpp"

#include "common/anims.hpp"
#include "dungeon/CameraController.hpp"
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
  // The camera is the first scene's and still looks at the room the run ended in: the scene
  // entered is seen from its own middle, where the avatar arrives.
  if (auto* camera = world().find_component<CameraController>()) {
    camera->currRoom = nullptr;
    const gc::Vec3 at = camera->transform().position();
    camera->transform().set_position({0, 0, at.z});
  }
  if (auto* avatar = world().find_component<player>()) avatar->isPaused = false;
  if (auto* weapons = world().find_component<guns>()) weapons->isPaused = false;
  start_routine(load->WaitToStart());
}
