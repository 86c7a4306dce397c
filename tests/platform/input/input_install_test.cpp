// The Input system inside a running world and behind the game's --input flag.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../support/temp_folder.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"

namespace gc {
namespace {

namespace fs = std::filesystem;

// Checks scripts on two routes: install_input called on a World in this process, and the built
// game started as a child process by run_game. Both kinds of test write a script to the shared
// temp folder and pass its path on. The first reads the outcome from the world or the LoadError,
// the second from the exit code and error text. Script names differ per test because tests run in
// parallel.
fs::path write_temp(const std::string& name, const std::string& text) {
  fs::path path = fs::temp_directory_path() / name;
  std::ofstream(path) << text;
  return path;
}

TEST(InputInstall, ReplaysTheScriptAtTheWorldsFrameNumbers) {
  fs::path script = write_temp("gatecrawl_install_walk.txt", "3 key down D\n5 key up D\n");
  World world;
  InputOptions options;
  options.script_path = script.string();
  options.headless = true;
  Input& in = install_input(world, options);
  // The file goes before the first frame, so the replay has to work from what install_input
  // already read.
  fs::remove(script);
  EXPECT_EQ(world.system<Input>(), &in);
  EXPECT_EQ(input(), &in);

  std::vector<float> horizontal;
  for (int f = 0; f < 7; ++f) {
    world.step_frame();
    horizontal.push_back(in.get_axis_raw("Horizontal"));
  }
  // Index is frame number, since the first step_frame is frame 0: D goes down in 3, is still held
  // in 4 and reads 0 again in the very frame of its release, 5.
  EXPECT_EQ(horizontal, (std::vector<float>{0, 0, 0, 1, 1, 0, 0}));
}

TEST(InputInstall, BadScriptThrowsBeforeAnySystemIsAdded) {
  fs::path script = write_temp("gatecrawl_install_bad.txt", "1 key down A\n2 key down Q1\n");
  World world;
  InputOptions options;
  options.script_path = script.string();
  try {
    install_input(world, options);
    FAIL() << "bad script accepted";
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()), script.string() + ":2: unknown key \"Q1\"");
  }
  fs::remove(script);
  EXPECT_EQ(world.system<Input>(), nullptr);
}

TEST(InputInstall, WindowCloseAsksTheWorldToQuit) {
  World world;
  Input& in = install_input(world, {});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Handed over directly, so the test needs neither a window nor SDL's event queue.
  in.handle_sdl_event(quit);
  EXPECT_TRUE(world.quit_requested());
}

struct Outcome {
  int exit_code;
  std::string errors;
};

Outcome run_game(const std::string& args) {
  // ctest runs tests in parallel processes: one error file per test.
  std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::path err = fs::temp_directory_path() / ("gatecrawl_input_stderr_" + test + ".txt");
  test_support::TempFolder data("gatecrawl_input_data");
  std::string command =
      std::string(GATECRAWL_BINARY) + data.data_dir_arg() + args + " 2>" + err.string() + " >/dev/null";
  int status = std::system(command.c_str());
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  fs::remove(err);
  // std::system gives a wait status, not the exit code, so it must be unpacked before it can be
  // compared with 2. A command that did not exit normally becomes -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(InputInstall, GameRefusesABadScriptWithOneLineAndExitCode2) {
  fs::path script = write_temp("gatecrawl_cli_bad.txt", "# comment\n10 mouse move 3\n");
  Outcome out = run_game("--headless --frames 1 --input " + script.string());
  fs::remove(script);
  EXPECT_EQ(out.exit_code, 2);
  EXPECT_EQ(out.errors, script.string() + ":2: expected \"FRAME mouse move X Y\"\n");
}

// With no file there is no line to name: the message carries the system's reason instead of a line
// number.
TEST(InputInstall, GameRefusesAMissingScript) {
  Outcome out = run_game("--headless --frames 1 --input /nonexistent/play.txt");
  EXPECT_EQ(out.exit_code, 2);
  EXPECT_EQ(out.errors, "/nonexistent/play.txt: cannot read the input script: No such file or directory\n");
}

}  // namespace
}  // namespace gc
