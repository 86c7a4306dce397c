#include "flow/FinishLoading.hpp"

#include "common/anims.hpp"
#include "dungeon/CameraController.hpp"
#include "flow/loading_anim.hpp"
#include "platform/anim/animator.hpp"
#include "player/player.hpp"
#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(FinishLoading);

namespace {

bool curtain_open(const gc::Animator* curtain) { return !curtain || !curtain->get_bool(anim_params::isOpened); }

}  // namespace

void FinishLoading::on_start() {
  load = world().find_component<loading_anim>();
  if (!load) return;
  auto* curtain = load->get_component<gc::Animator>();
  if (curtain_open(curtain)) return;
  // The camera is the first scene's and still looks at the room the run ended in: the scene
  // entered is seen from its own middle, where the avatar arrives.
  if (auto* camera = world().find_component<CameraController>()) {
    camera->currRoom = nullptr;
    const gc::Vec3 at = camera->transform().position();
    camera->transform().set_position({0, 0, at.z});
  }
  // The summary's pause is lifted now, but the avatar and the weapons are held, as a level
  // holds them until its release, until the curtain has opened: behind it the player sees
  // nothing to steer by, and would find the avatar moved (or through a gate) once it opens.
  HoldAvatar(world(), true);
  if (auto* avatar = world().find_component<player>()) avatar->isPaused = false;
  if (auto* weapons = world().find_component<guns>()) weapons->isPaused = false;
  start_routine(load->WaitToStart());
  start_routine(ReleaseWhenOpen());
}

gc::Routine FinishLoading::ReleaseWhenOpen() {
  gc::Ref<gc::Animator> curtain = load ? load->get_component<gc::Animator>() : nullptr;
  while (!curtain_open(curtain.get())) co_await gc::next_frame();
  HoldAvatar(world(), false);
}

void FinishLoading::HoldAvatar(gc::World& world, bool held) {
  if (auto* avatar = world.find_component<player>()) {
    avatar->set_enabled(!held);
    // Held in mid-step (a gate is walked into), the avatar stands: its physics step would
    // otherwise carry the last step on once it is let go, before a frame reads the controls.
    if (held) {
      avatar->movement = {0, 0};
      if (avatar->player_animator) {
        avatar->player_animator->set_float(anim_params::move, 0);
        avatar->player_animator->set_float(anim_params::forward, 0);
      }
    }
  }
  if (auto* weapons = world.find_component<guns>()) weapons->set_enabled(!held);
}
