#include "flow/SceneChanger.hpp"

#include "common/anims.hpp"
#include "common/tags.hpp"
#include "dungeon/chapterScript.hpp"
#include "flow/FinishLoading.hpp"
#include "flow/Timer.hpp"
#include "platform/anim/animator.hpp"
#include "player/player.hpp"
#include "progression/SummaryUI.hpp"
#include "progression/progress_keys.hpp"

GC_REGISTER_COMPONENT(SceneChanger);

namespace {
// Gate to scene change.
constexpr float kChangeDelay = 2;
}  // namespace

void SceneChanger::reflect(gc::Fields<SceneChanger>& f) {
  GC_FIELD(f, scene_name);
  GC_FIELD(f, num, {0, 9999});
  GC_FIELD(f, chapterName);
  GC_FIELD(f, header);
  GC_FIELD(f, unlock);
  GC_FIELD(f, player);
  GC_FIELD(f, t);
  GC_FIELD(f, sumUI);
  GC_FIELD(f, loading);
  GC_FIELD(f, chapter);
  f.shown("changing", [](const SceneChanger& s) { return s.changing_; });
}

SceneChanger::Labels SceneChanger::labels_for(int num, const gc::SettingsStore& store) {
  const int c = num + 1;
  if (!progress::gate_unlocked(num, store)) return {"LOCKED", "Complete level " + std::to_string(num) + "\nto unlock"};
  if (!progress::gate_completed(num, store)) return {"UNLOCKED", "Enter to begin\nchapter " + std::to_string(c)};
  return {"COMPLETED", "BEST RECORD\nTime: " + gc::duration_text(progress::best_time(c, store)) +
                           "\nExp: " + gc::int_text(progress::best_exp(c, store))};
}

void SceneChanger::on_start() {
  if (gc::GameObject* banner = world().find_with_tag(tags::Chapter)) chapter = banner->get_component<chapterScript>();
  if (gc::GameObject* timer = world().find_with_tag(tags::timer)) t = timer->get_component<Timer>();
  sumUI = world().find_with_tag(tags::sumUI);
  loading = world().find_with_tag(tags::loading);
  player = world().find_with_tag(tags::Player);
  Labels labels = labels_for(num, gc::settings());
  if (header) header->text = labels.header;
  if (unlock) unlock->text = labels.unlock;
}

void SceneChanger::on_trigger_begin(const gc::Contact& contact) {
  if (contact.other_tag != tags::Player) return;
  if (!chapter)
    if (gc::GameObject* banner = world().find_with_tag(tags::Chapter)) chapter = banner->get_component<chapterScript>();
  if (!progress::gate_unlocked(num)) return;
  // A run is already starting: a second touch, of this gate or of another one, must not
  // queue a second scene change nor hand the banner and the summary another chapter.
  for (SceneChanger* gate : world().find_components<SceneChanger>())
    if (gate->changing_) return;
  changing_ = true;
  if (t) t->isCounting = true;
  if (loading)
    if (auto* curtain = loading->get_component<gc::Animator>()) curtain->set_bool(anim_params::isOpened, true);
  // A run started before the hub's arrival has finished: that arrival must not open the
  // curtain over the level's build.
  for (FinishLoading* arrival : world().find_components<FinishLoading>()) arrival->stop_routines();
  // Behind the closed curtain the avatar stays where it entered the gate: the level lets it
  // go at its release.
  FinishLoading::HoldAvatar(world(), true);
  if (player)
    if (auto* avatar = player->get_component<class player>()) {
      avatar->isExping = true;
      avatar->exp = 0;
    }
  if (sumUI)
    if (auto* summary = sumUI->get_component<SummaryUI>()) summary->num = num + 1;
  if (chapter) {
    chapter->cnum = num + 1;
    chapter->cname = chapterName;
  }
  start_routine(SceneChange());
}

gc::Routine SceneChanger::SceneChange() {
  co_await gc::wait_seconds(kChangeDelay);
  world().load_scene(scene_name.name);
  if (player) player->transform().set_position({0, 0, 0});
}
