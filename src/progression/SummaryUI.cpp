#include "progression/SummaryUI.hpp"

#include <cstdlib>

#include "common/anims.hpp"
#include "common/platform_links.hpp"
#include "common/scenes.hpp"
#include "common/tags.hpp"
#include "flow/Timer.hpp"
#include "items/Inventory.hpp"
#include "platform/anim/animator.hpp"
#include "player/player.hpp"
#include "progression/AdsManager.hpp"
#include "progression/progress_keys.hpp"
#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(SummaryUI);

namespace {

// The hub without the long-lived objects, which the run brings along. Its FinishLoading lets
// the avatar and the weapons go and opens the curtain.
constexpr const char* kHubScene = scenes::SpawnWithout;

// Summary screen to hub.
constexpr float kReturnDelay = 2;
// The avatar arrives in the hub with this much health, whatever its maximum.
constexpr float kHubHealth = 100;

void set_shown(gc::GameObject* o, bool on) {
  if (o) o->set_active(on);
}

}  // namespace

void SummaryUI::reflect(gc::Fields<SummaryUI>& f) {
  GC_FIELD(f, OnPC);
  GC_FIELD(f, num, {0, 9999});
  GC_FIELD(f, Player);
  GC_FIELD(f, header);
  GC_FIELD(f, summary_text);
  GC_FIELD(f, seed_text);
  GC_FIELD(f, header_sprite);
  GC_FIELD(f, completed_image);
  GC_FIELD(f, die_image);
  GC_FIELD(f, t);
  GC_FIELD(f, revive_btn);
  GC_FIELD(f, respawn_btn);
  GC_FIELD(f, bckToSpawn_btn);
  GC_FIELD(f, loading);
  GC_FIELD(f, isOpened);
  GC_FIELD(f, bankedExp);
  GC_METHOD(f, die_anim);
  GC_METHOD(f, complete_anim);
  GC_METHOD(f, revive);
  GC_METHOD(f, resp);
  GC_METHOD(f, okay);
  GC_METHOD(f, AfterWatchingAd);
}

void SummaryUI::on_create() {
  // The build-time choice of controls: --touch is the phone build, which offers the revive.
  if (platform_links::touch_mode()) OnPC = false;
}

void SummaryUI::on_start() { find_parts(); }

void SummaryUI::find_parts() {
  if (!Player)
    if (gc::GameObject* p = world().find_with_tag(tags::Player)) Player = p->get_component<player>();
  if (!loading) loading = world().find_with_tag(tags::loading);
  if (!t) t = world().find_component<Timer>();
}

void SummaryUI::set_opened(bool on) {
  isOpened = on;
  platform_links::set_canvas_enabled(&game_object(), on);
}

std::string SummaryUI::which(int num) {
  // The teens take "th" whatever their last digit: 11th, 12th, 13th, 111th.
  const int lastTwo = std::abs(num) % 100;
  const int last = lastTwo % 10;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) suffix = last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
  return std::to_string(num) + suffix;
}

std::string SummaryUI::unlocked_line(int num) {
  // Chapter 0 is the tutorial: its disc goes on no shelf, so it unlocks no tape.
  if (num < 1) return "";
  return "\n+ UNLOCKED " + which(num) + " TAPE";
}

std::string SummaryUI::time_line(int num, float runSeconds) {
  // Nothing times the tutorial: the run timer starts at a gate, and the tutorial is entered
  // through none, so its time would read 00:00:00.
  if (num < 1) return "";
  return "\nTIME: " + gc::duration_text(runSeconds);
}

std::string SummaryUI::summary_line(int num, float runExp, float runSeconds) {
  return "EXP: +" + gc::int_text(runExp) + time_line(num, runSeconds);
}

void SummaryUI::show_results(bool died) {
  find_parts();
  platform_links::show_cursor();
  if (header_sprite) header_sprite->sprite = died ? die_image : completed_image;
  if (t) t->isCounting = false;
  set_shown(revive_btn.get(), died && !OnPC);
  set_shown(respawn_btn.get(), died);
  set_shown(bckToSpawn_btn.get(), !died);
  set_opened(true);
  if (header) header->text = died ? "YOU DIED!" : "COMPLETED!";
  std::string text = summary_line(num, Player ? Player->exp : 0, t ? t->currentTime : 0);
  if (!died) text += unlocked_line(num);
  if (summary_text) summary_text->text = text;
  if (seed_text) seed_text->text = platform_links::run_seed_text();
}

void SummaryUI::die_anim() { show_results(true); }

void SummaryUI::complete_anim() { show_results(false); }

void SummaryUI::BankRunExp() {
  find_parts();
  if (!Player) return;
  // A run experience below what was banked means a new run cleared it without passing the
  // summary's return: all of it is new.
  if (Player->exp < bankedExp) bankedExp = 0;
  const float unpaid = Player->exp - bankedExp;
  bankedExp = Player->exp;
  if (unpaid <= 0) return;
  // From the store, not the player's copy of it: that is refreshed once a frame and misses a
  // write earlier in this one.
  Player->wholeExp = progress::read(progress::experience_bank) + unpaid;
  progress::write(progress::experience_bank, Player->wholeExp);
}

void SummaryUI::revive() {
  if (auto* ads = world().find_component<AdsManager>()) ads->RequestRewardBasedVideo();
}

void SummaryUI::AfterWatchingAd() { set_opened(false); }

void SummaryUI::resp() {
  if (returning_) return;
  if (auto* weapons = world().find_component<guns>()) {
    weapons->ResetGun();
    weapons->ShootingOn();
  }
  // A death costs the backpack; the items drop where the body lies, in the level left behind.
  if (auto* backpack = world().find_component<Inventory>()) backpack->Reset_backpack();
  leave();
}

void SummaryUI::okay() {
  if (returning_) return;
  leave();
}

void SummaryUI::leave() {
  find_parts();
  if (Player) Player->isExping = false;
  if (t && t->isCounting) t->isCounting = false;
  platform_links::hide_cursor();
  set_opened(false);
  if (loading)
    if (auto* curtain = loading->get_component<gc::Animator>()) curtain->set_bool(anim_params::isOpened, true);
  returning_ = true;
  start_routine(ReturnToSpawn());
}

gc::Routine SummaryUI::ReturnToSpawn() {
  gc::Ref<guns> weapons = world().find_component<guns>();  // a handle: it is used after the wait
  if (Player) Player->isPaused = true;
  if (weapons) weapons->isPaused = true;
  co_await gc::wait_seconds(kReturnDelay);
  world().load_scene(kHubScene);
  if (Player) {
    Player->transform().set_position({0, 0, 0});
    Player->health = kHubHealth;
  }
  // The run is over and paid out; the next one starts with nothing banked.
  bankedExp = 0;
  returning_ = false;
}
