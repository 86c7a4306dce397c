// The avatar as the game places it: the player template with its body, marker, aim pivot,
// crosshair, HUD and touch controls, in keyboard and in touch mode; the crosshair on the
// pointer while the avatar moves; the HUD's frames against the largest values.
#include <SDL.h>
#include <gtest/gtest.h>

#include "common/platform_links.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/display.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/text_renderer.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_rect.hpp"
#include "player/facemouse.hpp"
#include "player/player.hpp"

namespace {

// Runs each TEST_P twice on a freshly instantiated player template, with the parameter true for
// touch and false for keyboard and mouse.
class PlayerTemplateTest : public ::testing::TestWithParam<bool> {
 protected:
  // Input is installed before the template because the avatar's PC flag already has to match the
  // mode when no frame has run yet. A failed ASSERT here makes gtest skip the test body, so tests
  // can use root and avatar unchecked.
  void SetUp() override {
    gc::InputOptions options;
    options.touch = GetParam();
    input = &gc::install_input(world, options);
    gc::install_physics(world);
    root = world.instantiate("player", {0, 0, 0});
    ASSERT_NE(root, nullptr);
    avatar = root->get_component<player>();
    ASSERT_NE(avatar, nullptr);
  }
  // Paths are relative to the template's root, with slashes between levels. Callers that
  // dereference the result directly rely on that path existing in the template.
  gc::GameObject* child(const std::string& path) { return root->find_child(path); }
  gc::World world;
  gc::Input* input = nullptr;
  gc::GameObject* root = nullptr;
  player* avatar = nullptr;
};

TEST_P(PlayerTemplateTest, EveryPartIsWired) {
  const bool touch = GetParam();
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_TRUE(root->keep_alive());
  EXPECT_EQ(avatar->PC, !touch);
  EXPECT_TRUE(avatar->rb2D && avatar->player_animator);
  EXPECT_EQ(avatar->gun_sprite.get(), child("AimPivot/Gun"));
  EXPECT_EQ(avatar->health_bar.get(), child("HUD/HealthBar"));
  EXPECT_TRUE(avatar->pfDashEffect);
  ASSERT_NE(child("RoomMarker"), nullptr);
  EXPECT_EQ(child("RoomMarker")->tag(), "cam_switch");
  auto* aim = child("AimPivot")->get_component<facemouse>();
  ASSERT_NE(aim, nullptr);
  EXPECT_EQ(aim->PC, !touch);
  EXPECT_EQ(aim->Player.get(), root);
  EXPECT_EQ(aim->firepoint.get(), child("AimPivot/Gun/Muzzle"));
  // Touch controls only in touch mode; the crosshair only with a mouse.
  EXPECT_EQ(child("HUD/TouchControls")->active_self(), touch);
  EXPECT_EQ(child("Crosshair")->active_self(), !touch);
  // The labels are read after a few frames. The expected texts are the defaults for an empty
  // store: health 100 and no banked experience.
  world.run_frames(3);
  EXPECT_EQ(platform_links::label_text(child("HUD/HealthText")), "100");
  EXPECT_EQ(platform_links::label_text(child("HUD/ExpText")), "EXP: 0");
  EXPECT_NEAR(child("AimPivot")->transform().position().y, root->transform().position().y - 0.2f, 1e-5);
}

TEST_P(PlayerTemplateTest, MovesAndDashesFromItsControls) {
  const bool touch = GetParam();
  world.run_frames(2);
  if (touch)
    child("HUD/TouchControls/MoveStick")->get_component<gc::Joystick>()->set_value({1, 0});
  else
    input->press_key(gc::Key::D);
  // At speed 4, ten frames of 1/60 s cover about 0.67 units, so the 0.4 bound leaves room for how
  // physics steps fall among frames.
  world.run_frames(10);
  EXPECT_GT(root->transform().position().x, 0.4f);
  // A dash needs isMoving, which holds just in frames containing a physics step, about five in
  // six. Changing the frame counts above can therefore end on a frame where this fails.
  ASSERT_TRUE(avatar->isMoving);
  EXPECT_EQ(avatar->player_animator->current_state(), "walk");
  EXPECT_GT(child("Dust")->get_component<gc::ParticleEmitter>()->particle_count(), 0u);
  // Taken right before the dash, with no frame in between, so the difference is the blink of 1.5
  // alone and contains no walking.
  float before = root->transform().position().x;
  if (touch)
    child("HUD/TouchControls/DashButton")->get_component<gc::Button>()->click();
  else
    avatar->DashButton();
  EXPECT_NEAR(root->transform().position().x - before, 1.5f, 1e-4);
  EXPECT_TRUE(avatar->isLoading);
  world.run_frames(30);  // the streak fades and goes
  EXPECT_EQ(world.find_by_name("DashEffect"), nullptr);
}

// The crosshair hangs under the avatar: walking and dashing must not carry it off the pointer.
TEST(PlayerCrosshairTest, SitsOnThePointersWorldPointWhileTheAvatarWalksAndDashes) {
  gc::World world;
  gc::Input* input = &gc::install_input(world, {});
  gc::install_physics(world);
  gc::GameObject* root = world.instantiate("player", {0, 0, 0});
  ASSERT_NE(root, nullptr);
  auto* avatar = root->get_component<player>();
  gc::GameObject* mark = root->find_child("Crosshair");
  ASSERT_NE(mark, nullptr);
  // The pointer is not moved again, so any drift of the crosshair comes from the avatar it hangs
  // under.
  input->move_mouse({3, 2});
  // Script lines carry absolute frame numbers, so they are offset by the world's current count.
  const uint64_t first = world.time().frame_count;
  auto at_frame = [&](int f) { return std::to_string(first + f); };
  // D is never released, so the avatar walks throughout. Space is pressed and released within one
  // frame, at frames 20 and 45, to ask for two separate dashes.
  input->set_script(std::make_shared<const gc::InputScript>(gc::InputScript::parse(
      at_frame(0) + " key down D\n" + at_frame(20) + " key down Space\n" + at_frame(20) + " key up Space\n" +
          at_frame(45) + " key down Space\n" + at_frame(45) + " key up Space\n",
      "test")));
  int dashes = 0;
  for (int f = 0; f < 60; ++f) {
    // The dashes are 25 frames apart, about 0.4 s, far less than the default cooldown of 10 s.
    // Filling the timer one frame ahead lets the second tap work.
    if (f == 44) avatar->timer = avatar->timeToNextDash;  // ready again for the second dash
    const float x_before = root->transform().position().x;
    world.step_frame();
    // Walking moves the avatar at most 0.08 in a frame (speed 4 for one 0.02 s step) while a dash
    // jumps 1.5, so a threshold of 1 tells them apart.
    if (root->transform().position().x - x_before > 1) ++dashes;
    // Read after the step, so that pointer and crosshair are compared for the same frame.
    const gc::Vec2 pointer = platform_links::mouse_world();
    const gc::Vec3 at = mark->transform().position();
    ASSERT_FLOAT_EQ(at.x, pointer.x) << "frame " << f;
    ASSERT_FLOAT_EQ(at.y, pointer.y) << "frame " << f;
  }
  EXPECT_EQ(dashes, 2);
  // Two dashes account for exactly 3 units; anything beyond that was walked.
  EXPECT_GT(root->transform().position().x, 3.0f);  // it walked as well
}

// Whatever the value, a HUD label shows at most the saturated int: its frame holds that.
TEST(PlayerHudTest, TheWidestNumberFitsEachLabelsFrame) {
  gc::World world;
  gc::GameObject* root = world.instantiate("player", {0, 0, 0});
  ASSERT_NE(root, nullptr);
  // The software renderer needs a surface to draw to. Its size does not matter here, since the
  // test just measures rendered text images.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  struct Case {
    const char* label;
    std::string widest;
  };
  // 1e30 is beyond the int range, so this yields the saturated 2147483647, the same text a label
  // would show.
  const std::string most = gc::int_text(1e30);
  const Case cases[] = {{"HUD/HealthText", most}, {"HUD/ShieldText", most}, {"HUD/ExpText", "EXP: +" + most}};
  // The second pass hands over an empty font list to force the built-in pixel font. The first may
  // end up there too if no system font is found, which the failure message accounts for.
  for (const bool system : {true, false}) {
    gc::TextRenderer text(renderer, system ? gc::TextRenderer::find_fonts() : std::vector<gc::FontFace>{});
    const std::string font = system && !text.faces().empty() ? text.faces().front().path : "";
    for (const Case& c : cases) {
      gc::GameObject* o = root->find_child(c.label);
      ASSERT_NE(o, nullptr) << c.label;
      auto* t = o->get_component<gc::Text>();
      auto* rect = o->get_component<gc::UiRect>();
      ASSERT_TRUE(t && rect) << c.label;
      gc::TextImage img = text.render(c.widest, t->font_size);
      EXPECT_LE(img.width, rect->size.x) << c.label << " in " << (font.empty() ? "the pixel font" : font);
    }
  }
  // The renderer draws into the surface, so it goes first. The TextRenderer built on it has
  // already gone out of scope with each pass.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// A stored shield of a billion is not a shield the game can have: it reads as none. A shield
// raised that far in play (potions) still draws a bar no wider than its frame.
TEST(PlayerHudTest, AHugeShieldKeepsTheBarInsideItsFrame) {
  gc::World world;
  gc::LogCapture log;
  // Stored before instantiation because the avatar reads the store when it is created. The log
  // capture is also in place by then, to catch the warning.
  gc::settings().set_float("shield", 1e9f);
  gc::GameObject* root = world.instantiate("player", {0, 0, 0});
  ASSERT_NE(root, nullptr);
  auto* avatar = root->get_component<player>();
  world.run_frames(2);
  EXPECT_EQ(avatar->shield, 0.0f);
  EXPECT_EQ(log.count("\"shield\" = 1e+09 is not usable"), 1);
  EXPECT_EQ(platform_links::label_text(root->find_child("HUD/ShieldText")), "0");
  gc::GameObject* bar = root->find_child("HUD/ShieldBar");
  gc::GameObject* back = root->find_child("HUD/ShieldBarBack");
  ASSERT_TRUE(bar && back);
  // Setting the field directly bypasses the check on stored values. The flag has to be raised with
  // it to get the bar updated.
  avatar->shield = 1e9f;
  avatar->shieldChange = true;
  // The bar eases toward its target over many frames, so it gets a full second to grow from empty.
  world.run_frames(60);
  const gc::UiBox frame = gc::ui_box(*back, gc::kLogicalWidth, gc::kLogicalHeight);
  const gc::UiBox drawn = gc::ui_box(*bar, gc::kLogicalWidth, gc::kLogicalHeight);
  // The two bounds work together: the bar may not exceed its frame, yet must come within one unit
  // of it. A bar stuck at empty would pass the first alone.
  EXPECT_LE(drawn.w, frame.w);
  EXPECT_GT(drawn.w, frame.w - 1);  // full
  // A float holds 1e9 exactly and it is below 2147483647, so the label shows it unsaturated.
  EXPECT_EQ(platform_links::label_text(root->find_child("HUD/ShieldText")), "1000000000");
}

// The generator turns the parameter into a readable test name suffix: false gives Keyboard, true
// gives Touch.
INSTANTIATE_TEST_SUITE_P(Modes, PlayerTemplateTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Touch" : "Keyboard"; });

}  // namespace
