// An input script driving the gallery's widgets: a mouse click on the button and a finger on
// the joystick, replayed in-process, headless from the command line and in a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../support/temp_folder.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/png_writer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/presentation.hpp"

namespace gc {
namespace {

namespace fs = std::filesystem;

// The gallery's screen is 384 x 216 logical pixels: the "Dash" button's middle is at
// (336, 192) and the joystick's centre at (36, 180), its knob travelling 16 pixels.
const char* kScript =
    "# press the Dash button with the mouse\n"
    "1 mouse move 336 192\n"
    "2 mouse down left\n"
    "3 mouse up left\n"
    "# push the stick right with a finger, then up, then let go\n"
    "5 touch down 1 36 180\n"
    "6 touch move 1 52 180\n"
    "8 touch move 1 36 172\n"
    "10 touch up 1\n"
    "# a press that slides off the button is no click\n"
    "12 mouse down left\n"
    "13 mouse move 200 100\n"
    "14 mouse up left\n";

fs::path write_script(const std::string& name) {
  fs::path path = fs::temp_directory_path() / name;
  std::ofstream(path) << kScript;
  return path;
}

TEST(GalleryScript, PressesTheButtonAndMovesTheJoystick) {
  fs::path script = write_script("gatecrawl_gallery_script.txt");
  World world;
  InputOptions input_options;
  input_options.script_path = script.string();
  input_options.headless = true;
  install_input(world, input_options);
  PresentationOptions presentation;
  presentation.headless = true;
  install_presentation(world, presentation);
  fs::remove(script);
  world.load_scene_now("gallery");

  Button* button = world.find_component<Button>();
  Joystick* stick = world.find_component<Joystick>();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(stick, nullptr);
  std::vector<uint64_t> clicks;
  button->add_listener([&] { clicks.push_back(world.time().frame_count); });

  std::vector<Vec2> stick_values;
  for (int f = 0; f < 16; ++f) {
    world.step_frame();
    stick_values.push_back(stick->direction());
  }
  EXPECT_EQ(clicks, (std::vector<uint64_t>{3}));
  EXPECT_EQ(stick_values[4], (Vec2{0, 0}));
  EXPECT_NEAR(stick_values[6].x, 1, 1e-4f);
  EXPECT_NEAR(stick_values[6].y, 0, 1e-4f);
  EXPECT_NEAR(stick_values[8].x, 0, 1e-4f);
  EXPECT_NEAR(stick_values[8].y, 0.5f, 1e-4f);  // y up on screen is up on the stick
  EXPECT_EQ(stick_values[10], (Vec2{0, 0}));
  EXPECT_FALSE(stick->held());
}

struct Picture {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  std::array<int, 3> at(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * w + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Picture run_and_shoot(const std::string& flags, const std::string& name) {
  fs::path shot = fs::temp_directory_path() / (name + ".png");
  fs::remove(shot);
  test_support::TempFolder data("gatecrawl_gallery_script_data");
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + GATECRAWL_BINARY +
                    data.data_dir_arg() + " --scene gallery --frames 8 --screenshot " + shot.string() + " " + flags +
                    " 2>/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(shot, std::ios::binary);
  std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Picture p;
  EXPECT_TRUE(decode_png_rgb(png, p.rgb, p.w, p.h)) << name;
  fs::remove(shot);
  return p;
}

// The same script gives the same picture headless and in a window (whose picture may be a
// whole multiple of the logical size), and the knob is where the finger pushed it.
TEST(GalleryScript, ReplayInAWindowShowsWhatHeadlessShows) {
  fs::path script = write_script("gatecrawl_gallery_cli_script.txt");
  Picture headless = run_and_shoot("--headless --input " + script.string(), "gallery_script_headless");
  Picture windowed = run_and_shoot("--input " + script.string(), "gallery_script_window");
  Picture untouched = run_and_shoot("--headless", "gallery_script_none");
  fs::remove(script);
  ASSERT_EQ(headless.w, 384);
  ASSERT_EQ(headless.h, 216);
  ASSERT_GT(windowed.w, 0);
  ASSERT_EQ(windowed.w % headless.w, 0);
  int scale = windowed.w / headless.w;
  ASSERT_EQ(windowed.h, headless.h * scale);
  int different = 0;
  for (int y = 0; y < headless.h; ++y)
    for (int x = 0; x < headless.w; ++x)
      if (headless.at(x, y) != windowed.at(x * scale, y * scale)) ++different;
  EXPECT_EQ(different, 0);

  int knob_moved = 0;  // around the joystick only
  for (int y = 150; y < 210; ++y)
    for (int x = 5; x < 75; ++x)
      if (headless.at(x, y) != untouched.at(x, y)) ++knob_moved;
  EXPECT_GT(knob_moved, 20);
}

}  // namespace
}  // namespace gc
