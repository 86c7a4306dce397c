#pragma once
// A headless run with the game's own avatar, summary screen (with its AdsManager) and loading
// curtain, a run timer, and the settings store in a temporary folder; the controls are
// keyboard and mouse or, with `touch`, the phone's.
#include <gtest/gtest.h>

#include "../support/temp_folder.hpp"
#include "flow/Timer.hpp"
#include "items/Inventory.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/canvas.hpp"
#include "player/player.hpp"
#include "progression/SummaryUI.hpp"
#include "progression/progress_keys.hpp"
#include "weapons/guns.hpp"

namespace summary_test {

class SummaryRun {
 public:
  explicit SummaryRun(bool touch = false) {
    world.assets().set_roots({GATECRAWL_TEST_DIR "/progression/fixtures", gc::AssetStore::default_root()});
    // The tutorial is done: the curtain's first-start check leaves the run where it is.
    gc::install_settings(world, data.path()).set_int("discNum0", 0);
    gc::InputOptions controls;
    controls.touch = touch;
    input = &gc::install_input(world, controls);
    gc::install_physics(world);
    world.load_scene_now("summary_run");
    world.step_frame();
    avatar = world.find_component<player>();
    summary = world.find_component<SummaryUI>();
    timer = world.find_component<Timer>();
    backpack = world.find_component<Inventory>();
    EXPECT_TRUE(avatar && summary && timer && backpack);
  }

  // A run under way: `exp` earned in `seconds` of play, then a lethal hit.
  void play_and_die(float exp, float seconds) {
    avatar->isExping = true;
    avatar->exp = exp;
    timer->currentTime = seconds;
    avatar->dealDamage(10000);
    world.step_frame();
  }
  float bank() { return progress::read(progress::experience_bank); }
  bool summary_open() const { return summary->get_component<gc::Canvas>()->enabled(); }
  bool curtain_closed() const {
    return world.find_with_tag("loading")->get_component<gc::Animator>()->get_bool("isOpened");
  }
  void run_seconds(float s) { world.run_frames(static_cast<int>(s * 60 + 0.5f)); }

  test_support::TempFolder data{"gatecrawl_summary"};
  gc::World world;
  gc::Input* input = nullptr;
  player* avatar = nullptr;
  SummaryUI* summary = nullptr;
  Timer* timer = nullptr;
  Inventory* backpack = nullptr;
};

}  // namespace summary_test
