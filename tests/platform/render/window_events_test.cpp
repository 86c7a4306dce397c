// The window side of the presentation with SDL's dummy video driver: F11, resizes, the
// pointer through the letterbox and the cursor request.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/player_options.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/player_settings.hpp"
#include "platform/ui/presentation.hpp"

namespace gc {
namespace {

class WindowEventsTest : public ::testing::Test {
 protected:
  WindowEventsTest() {
    PresentationOptions options;
    display = &open_display(world, options);
    input = &install_input(world, InputOptions{"", false, options.headless});
    install_presentation(world, options);
  }
  World world;
  Display* display = nullptr;
  Input* input = nullptr;
};

// F11 as a player presses it in a window: through SDL's queue, read at the next frame.
void press_f11(World& world, bool repeat) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F11;
  e.key.keysym.scancode = SDL_SCANCODE_F11;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
  if (!repeat) {
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
  }
  world.step_frame();
}

TEST_F(WindowEventsTest, F11TogglesFullScreenKeepsItAndTheCursorFollowsItsRequest) {
  if (display->headless()) GTEST_SKIP() << "no video driver for a window here";
  SettingsStore& store = world.service<SettingsStore>();
  world.step_frame();
  press_f11(world, false);
  EXPECT_TRUE(display->fullscreen());
  EXPECT_EQ(store.get_int("fullscreen", -1), 1);
  press_f11(world, true);  // a held key does not flicker the window
  EXPECT_TRUE(display->fullscreen());
  press_f11(world, false);
  EXPECT_FALSE(display->fullscreen());
  EXPECT_EQ(store.get_int("fullscreen", -1), 0);

  input->set_cursor_visible(false);
  world.step_frame();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  input->set_cursor_visible(true);
  world.step_frame();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowEventsTest, PointerPositionsGoThroughTheLetterboxToTheWorld) {
  if (display->headless()) GTEST_SKIP() << "no video driver for a window here";
  world.create_object("Camera")->add_component<Camera>();  // 16 px per unit around (0, 0)
  world.step_frame();
  SDL_SetWindowSize(display->window(), 1000, 1000);  // scale 2, picture at (116, 284)
  SDL_PumpEvents();
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 116 + 2 * 192 + 2 * 16;  // one unit right of the middle
  e.motion.y = 284 + 2 * 108 - 2 * 32;  // two units up
  input->handle_sdl_event(e);
  EXPECT_NEAR(input->mouse_position().x, 192 + 16, 1e-3);
  EXPECT_NEAR(input->mouse_position().y, 108 - 32, 1e-3);
  Vec2 w = input->mouse_world_position();
  EXPECT_NEAR(w.x, 1, 1e-3);
  EXPECT_NEAR(w.y, 2, 1e-3);
}

// The window opens at the size it was left at, never gets smaller than the logical screen
// (where the HUD's text is still one window pixel per picture pixel), and its place and size
// are stored for the next start.
TEST(WindowPlacementTest, OpensAsLeftKeepsAMinimumAndIsRemembered) {
  World world;
  world.service<PlayerOptions>().window = {30, 40, 500, 300};
  PresentationOptions options;
  Display& display = open_display(world, options);
  if (display.headless()) GTEST_SKIP() << "no video driver for a window here";
  int w = 0, h = 0;
  SDL_GetWindowSize(display.window(), &w, &h);
  EXPECT_EQ(w, 500);
  EXPECT_EQ(h, 300);
  SDL_SetWindowSize(display.window(), 100, 60);
  SDL_GetWindowSize(display.window(), &w, &h);
  EXPECT_GE(w, kLogicalWidth);
  EXPECT_GE(h, kLogicalHeight);
  SDL_SetWindowSize(display.window(), 800, 450);
  SettingsStore store;
  remember_window(world, store);
  const PlayerOptions next = PlayerOptions::read(store);
  EXPECT_EQ(next.window.width, 800);
  EXPECT_EQ(next.window.height, 450);
}

}  // namespace
}  // namespace gc
