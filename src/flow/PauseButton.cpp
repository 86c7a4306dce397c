#include "flow/PauseButton.hpp"

#include "common/platform_links.hpp"
#include "common/scenes.hpp"
#include "common/tags.hpp"
#include "flow/Timer.hpp"
#include "flow/loading_anim.hpp"
#include "items/object_colider.hpp"
#include "platform/input/bindings.hpp"
#include "platform/ui/canvas.hpp"
#include "player/player.hpp"
#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(PauseButton);

void PauseButton::reflect(gc::Fields<PauseButton>& f) {
  GC_FIELD(f, pause);
  GC_FIELD(f, isPaused);
  GC_FIELD(f, p);
  GC_FIELD(f, seedLabel);
  GC_FIELD(f, touchButton);
  GC_METHOD(f, pauseGame);
}

void PauseButton::on_start() {
  if (gc::GameObject* avatar = world().find_with_tag(tags::Player)) p = avatar->get_component<player>();
}

void PauseButton::on_frame() {
  if (touchButton && platform_links::touch_mode()) touchButton->set_active(!standScreenOpen());
  gc::Input* in = gc::input();
  if (!in) return;
  if (in->get_action_down(gc::Action::Pause)) {
    pauseGame();
  } else if (!isPaused && (in->focus_lost_this_frame() || in->pad_lost_this_frame()) && runInProgress()) {
    // The player looked away or the controller came loose: a fight should not go on without
    // them. Coming back does not resume; the player does, when ready.
    pauseGame();
  }
}

// A run is on while the run timer counts (the hub and the summary screen have it stopped),
// and through the tutorial, which is played without it.
bool PauseButton::runInProgress() {
  for (const gc::LoadedScene& scene : world().loaded_scenes())
    if (scene.name == scenes::Tutorial) return true;
  gc::GameObject* timer = world().find_with_tag(tags::timer);
  Timer* t = timer ? timer->get_component<Timer>() : nullptr;
  return t && t->isCounting;
}

bool PauseButton::standScreenOpen() {
  for (object_colider* stand : world().find_components<object_colider>()) {
    const gc::Canvas* screen = stand->canvas ? stand->canvas->get_component<gc::Canvas>() : nullptr;
    if (screen && screen->active_and_enabled()) return true;
  }
  return false;
}

void PauseButton::on_after_frame() {
  if (!releaseGunsAfterFrame_) return;
  releaseGunsAfterFrame_ = false;
  if (auto* weapons = world().find_component<guns>()) weapons->isPaused = gunsHeldBefore_;
}

void PauseButton::pauseGame() {
  if (auto* curtain = world().find_component<loading_anim>(); curtain && !curtain->CanPause()) return;
  guns* weapons = world().find_component<guns>();
  const bool paused = !isPaused;
  if (pause) pause->set_active(paused);
  if (paused && seedLabel) seedLabel->text = platform_links::run_seed_text();
  world().time().time_scale = paused ? 0.0f : 1.0f;
  if (paused) {
    if (p) avatarHeldBefore_ = p->isPaused;
    if (weapons) {
      // A resume earlier in this frame has not let the weapons go yet: what they held before
      // that pause still stands.
      if (!releaseGunsAfterFrame_) gunsHeldBefore_ = weapons->isPaused;
      weapons->isPaused = true;
    }
    releaseGunsAfterFrame_ = false;
  } else {
    releaseGunsAfterFrame_ = true;
    // A rebind left waiting on the settings panel must not eat the first key of play.
    if (gc::Input* in = gc::input()) in->cancel_capture();
  }
  if (p) p->isPaused = paused ? true : avatarHeldBefore_;
  isPaused = paused;
  if (paused)
    platform_links::show_cursor();
  else
    platform_links::hide_cursor();
}
