/*
 * Drives the loading screen: its percentage label, its canvas and the animator flag that opens the
 * curtain. The curtain object and the label are looked up by tag on creation, and the other
 * methods skip whatever was not found. CanPause reads the same flag that WaitToStart clears, so
 * pausing becomes possible once an arrival finishes.
 */
#include "flow/loading_anim.hpp"

#include <string>

#include "common/anims.hpp"
#include "common/scenes.hpp"
#include "common/tags.hpp"
#include "platform/anim/animator.hpp"
#include "platform/ui/canvas.hpp"
#include "player/player.hpp"
#include "progression/progress_keys.hpp"

GC_REGISTER_COMPONENT(loading_anim);

namespace {
// Arrival behind the curtain to the curtain opening.
constexpr float kArrivalWait = 2;
}  // namespace

void loading_anim::reflect(gc::Fields<loading_anim>& f) {
  GC_FIELD(f, loading);
  GC_FIELD(f, loadingText);
  GC_FIELD(f, load_count, {0, 100});
  GC_FIELD(f, can);
  GC_METHOD(f, TurnOn);
  GC_METHOD(f, TurnOff);
}

void loading_anim::on_create() {
  loading = world().find_with_tag(tags::loading);
  if (gc::GameObject* label = world().find_with_tag(tags::loadingText)) loadingText = label->get_component<gc::Text>();
}

void loading_anim::on_start() {
  if (progress::tutorial_pending()) world().load_scene(scenes::Tutorial);
}

bool loading_anim::CanPause() const {
  gc::Animator* curtain = loading ? loading->get_component<gc::Animator>() : nullptr;
  // has_parameter is asked first, so get_bool runs only on an animator that has the flag; with no
  // curtain at all, pausing is allowed.
  if (!curtain || !curtain->has_parameter(anim_params::isOpened)) return true;
  return !curtain->get_bool(anim_params::isOpened);
}

void loading_anim::show_count(int percent) {
  load_count = percent;
  if (loadingText) loadingText->text = std::to_string(percent) + "%";
}

gc::Routine loading_anim::WaitToStart() {
  // Done before the wait, so the avatar's die value is back at 0 before the curtain opens.
  if (auto* avatar = world().find_component<player>())
    if (avatar->player_animator) avatar->player_animator->set_float(anim_params::die, 0);
  show_count(99);
  co_await gc::wait_seconds(kArrivalWait);
  show_count(100);
  if (loading)
    if (auto* curtain = loading->get_component<gc::Animator>()) curtain->set_bool(anim_params::isOpened, false);
}

void loading_anim::TurnOn() {
  if (can)
    if (auto* canvas = can->get_component<gc::Canvas>()) canvas->set_enabled(true);
}

void loading_anim::TurnOff() {
  if (can)
    if (auto* canvas = can->get_component<gc::Canvas>()) canvas->set_enabled(false);
}
