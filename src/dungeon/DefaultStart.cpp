/*
 * Passes the configured chapter to whichever of the banner, summary, curtain and timer it finds,
 * then requests the level. One that is absent is skipped silently.
 */
#include "dungeon/DefaultStart.hpp"

#include "common/anims.hpp"
#include "common/tags.hpp"
#include "dungeon/chapterScript.hpp"
#include "flow/Timer.hpp"
#include "platform/anim/animator.hpp"
#include "progression/SummaryUI.hpp"

GC_REGISTER_COMPONENT(DefaultStart);

void DefaultStart::on_start() {
  if (auto* banner = world().find_component<chapterScript>()) {
    banner->cnum = chapter;
    banner->cname = chapterName;
  }
  if (auto* summary = world().find_component<SummaryUI>()) summary->num = chapter;
  if (gc::GameObject* curtain = world().find_with_tag(tags::loading))
    if (auto* animator = curtain->get_component<gc::Animator>()) animator->set_bool(anim_params::isOpened, true);
  if (gc::GameObject* timer = world().find_with_tag(tags::timer))
    if (auto* t = timer->get_component<Timer>()) t->isCounting = true;
  // Requested after the banner is filled, because DungeonGenerator sizes its walk from cnum on
  // start: chapter 2 gives 12 to 15 steps.
  world().load_scene(levelScene);
}

void DefaultStart::reflect(gc::Fields<DefaultStart>& f) {
  GC_FIELD(f, levelScene);
  GC_FIELD(f, chapter, {0, 9999});
  GC_FIELD(f, chapterName);
}
