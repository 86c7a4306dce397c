// The pause toggle: Escape refused behind the closed curtain, pausing and resuming with the
// time scale, the panel, the cursor and the avatar's flag; a pause freezing the timed waits
// and the run timer; the avatar and the weapons getting back what held them before.
#include "flow/PauseButton.hpp"

#include <gtest/gtest.h>

#include "common/anims.hpp"
#include "flow/Timer.hpp"
#include "flow/loading_anim.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "player/player.hpp"
#include "weapons/guns.hpp"

namespace {

// Counts what its timed waits deliver: a delayed call and a routine, both 0.5 s of game time.
class HalfSecondWaits : public gc::Component {
 public:
  int delayed_calls = 0;
  int routine_resumes = 0;
  void on_start() override {
    invoke_after(0.5f, [this] { ++delayed_calls; });
    start_routine(wait());
  }

 private:
  gc::Routine wait() {
    co_await gc::wait_seconds(0.5f);
    ++routine_resumes;
  }
};

enum class Curtain { none, closed, open };

// A headless world with input, the avatar and its weapon manager, the run timer, the pause
// on its menu object with the panel under it, and the loading curtain when asked for.
struct PauseScene {
  explicit PauseScene(Curtain curtain) {
    world.assets().set_roots({gc::AssetStore::default_root()});
    input = &gc::install_input(world, {});
    gc::GameObject* avatar = world.create_object("Player");
    avatar->set_tag("Player");
    p = avatar->add_component<player>();
    gc::GameObject* g = world.create_object("Weapons");
    g->set_tag("gun_manager");
    weapons = g->add_component<guns>();
    gc::GameObject* t = world.create_object("Timer");
    t->set_tag("timer");
    timer = t->add_component<Timer>();
    if (curtain != Curtain::none) {
      gc::GameObject* c = world.create_object("Loading");
      c->set_tag("loading");
      c->add_component<gc::Image>();
      world.create_object("LoadingText", c)->add_component<gc::Text>();
      // The curtain's component decides; with the tutorial done it sends nobody elsewhere.
      world.service<gc::SettingsStore>().set_int("discNum0", 0);
      c->add_component<loading_anim>();
      auto* animator = c->add_component<gc::Animator>();
      animator->set_controller("loading_curtain");
      animator->set_bool(anim_params::isOpened, curtain == Curtain::closed);
    }
    gc::GameObject* menu = world.create_object("PauseMenu");
    panel = world.create_object("PausePanel", menu);
    panel->set_active(false);
    pause = menu->add_component<PauseButton>();
    pause->pause = panel;
    frame();                           // start hooks: the pause finds the avatar
    input->set_cursor_visible(false);  // as in play, where the crosshair stands for it
  }
  void frame(int n = 1) { world.run_frames(n); }
  // Escape pressed and released in the next frame.
  void press_escape() {
    std::string f = std::to_string(world.time().frame_count);
    input->set_script(std::make_shared<const gc::InputScript>(
        gc::InputScript::parse(f + " key down Escape\n" + f + " key up Escape\n", "test")));
    frame();
  }
  float time_scale() { return world.time().time_scale; }

  gc::World world;
  gc::Input* input = nullptr;
  player* p = nullptr;
  guns* weapons = nullptr;
  Timer* timer = nullptr;
  PauseButton* pause = nullptr;
  gc::GameObject* panel = nullptr;
};

TEST(PauseButtonTest, EscapeTogglesOnlyWhileTheCurtainIsOpen) {
  struct Case {
    const char* what;
    Curtain curtain;
    int presses;
    bool paused;
  };
  const Case cases[] = {
      {"closed curtain: refused", Curtain::closed, 1, false},
      {"closed curtain, twice: still refused", Curtain::closed, 2, false},
      {"open curtain: paused", Curtain::open, 1, true},
      {"open curtain, twice: paused and resumed", Curtain::open, 2, false},
      {"open curtain, three times: paused again", Curtain::open, 3, true},
      {"no curtain in the scene: nothing forbids it", Curtain::none, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PauseScene s(c.curtain);
    for (int i = 0; i < c.presses; ++i) s.press_escape();
    EXPECT_EQ(s.pause->isPaused, c.paused);
    EXPECT_EQ(s.p->isPaused, c.paused);
    EXPECT_EQ(s.weapons->isPaused, c.paused);
    EXPECT_EQ(s.panel->active_self(), c.paused);
    EXPECT_EQ(s.input->cursor_visible(), c.paused);
    EXPECT_EQ(s.time_scale(), c.paused ? 0.0f : 1.0f);
  }
}

TEST(PauseButtonTest, APauseFreezesTimedWaitsAndTheRunTimerUntilResumed) {
  PauseScene s(Curtain::open);
  auto* waits = s.world.create_object("Waits")->add_component<HalfSecondWaits>();
  s.frame(6);  // 0.1 s of the 0.5 s gone
  const float run_time = s.timer->currentTime;
  s.pause->pauseGame();
  s.frame(600);  // ten seconds paused
  EXPECT_EQ(waits->delayed_calls, 0);
  EXPECT_EQ(waits->routine_resumes, 0);
  EXPECT_FLOAT_EQ(s.timer->currentTime, run_time);
  s.press_escape();  // a frame still at time scale 0: the switch comes in its frame hooks
  EXPECT_EQ(s.time_scale(), 1.0f);
  s.frame(20);  // 0.43 s of game time in all
  EXPECT_EQ(waits->delayed_calls, 0);
  EXPECT_EQ(waits->routine_resumes, 0);
  s.frame(6);
  EXPECT_EQ(waits->delayed_calls, 1);
  EXPECT_EQ(waits->routine_resumes, 1);
  EXPECT_NEAR(s.timer->currentTime, run_time + 26.0f / 60.0f, 1e-3f);
}

TEST(PauseButtonTest, ResumeGivesTheAvatarAndTheWeaponsBackWhatHeldThem) {
  struct Case {
    const char* what;
    bool avatar_held, weapons_held;  // before the pause (a death, a dialogue, a loading)
  };
  const Case cases[] = {
      {"free play", false, false},
      {"a dialogue holds both", true, true},
      {"a dead avatar", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PauseScene s(Curtain::open);
    s.p->isPaused = c.avatar_held;
    s.weapons->isPaused = c.weapons_held;
    s.pause->pauseGame();
    EXPECT_TRUE(s.p->isPaused);
    EXPECT_TRUE(s.weapons->isPaused);
    s.pause->pauseGame();
    EXPECT_EQ(s.p->isPaused, c.avatar_held);
    // The weapons stay held for the rest of the frame: the click that resumed must not shoot.
    EXPECT_TRUE(s.weapons->isPaused);
    s.frame();
    EXPECT_EQ(s.weapons->isPaused, c.weapons_held);
    // A resume and a new pause in one frame: the weapons stay held, and what held them
    // before the first pause still counts at the next resume.
    s.pause->pauseGame();
    s.pause->pauseGame();
    s.pause->pauseGame();
    s.frame();
    EXPECT_TRUE(s.weapons->isPaused);
    s.pause->pauseGame();
    s.frame();
    EXPECT_EQ(s.weapons->isPaused, c.weapons_held);
    EXPECT_EQ(s.p->isPaused, c.avatar_held);
  }
}

// Losing the window's focus, or the controller, pauses a run; not the hub (the run timer
// stopped), not behind the closed curtain, and a run already paused stays paused. Getting the
// focus back does not resume.
TEST(PauseButtonTest, FocusLossPausesARunAndRegainingItDoesNotResume) {
  struct Case {
    const char* what;
    Curtain curtain;
    bool timer_counting;
    bool paused_before;
    const char* event;
    bool paused;
  };
  const Case cases[] = {
      {"a run: paused", Curtain::open, true, false, "window blur", true},
      {"a run without a curtain: paused", Curtain::none, true, false, "window blur", true},
      {"the controller unplugged in a run: paused", Curtain::open, true, false, "pad disconnect", true},
      {"the hub: plays on", Curtain::open, false, false, "window blur", false},
      {"behind the closed curtain: plays on", Curtain::closed, true, false, "window blur", false},
      {"already paused: stays paused", Curtain::open, true, true, "window blur", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PauseScene s(c.curtain);
    s.timer->isCounting = c.timer_counting;
    if (c.paused_before) s.press_escape();
    const uint64_t now = s.world.time().frame_count;
    const std::string f = std::to_string(now + 1), later = std::to_string(now + 10);
    s.input->set_script(std::make_shared<const gc::InputScript>(
        gc::InputScript::parse(std::to_string(now) + " pad connect\n" + f + " " + c.event + "\n" + later +
                                   " window focus\n" + later + " pad connect\n",
                               "focus")));
    s.frame(2);
    EXPECT_EQ(s.pause->isPaused, c.paused);
    EXPECT_EQ(s.time_scale(), c.paused ? 0.0f : 1.0f);
    s.frame(20);  // the focus and the controller come back
    EXPECT_TRUE(s.input->focused());
    EXPECT_EQ(s.pause->isPaused, c.paused) << "coming back does not resume by itself";
  }
}

}  // namespace
