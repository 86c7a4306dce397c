// Same seed and same input script give the same run: the game's state at exit is identical.
#include <gtest/gtest.h>

#include "../support/level_start.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the game binary headless through the shell for 721 frames with a given seed and returns the
// dump file's text, so whole runs can be compared as strings. The folder name joins process id,
// seed and run number, so seed 7 runs 1 and 2 never share saved data, and it is cleared beforehand
// so leftovers cannot influence the result.
std::string dump_of_run(int seed, int run) {
  fs::path dir = fs::temp_directory_path() / ("gatecrawl_replay_" + std::to_string(::getpid()) + "_" +
                                              std::to_string(seed) + "_" + std::to_string(run));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path dump = dir / "dump.json";
  test_support::tutorial_done(dir);
  std::string cmd = "HOME='" + dir.string() + "' XDG_DATA_HOME='" + dir.string() +
                    "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(GATECRAWL_BINARY) +
                    "' --headless --seed " + std::to_string(seed) + " --frames 721 --scene " +
                    std::string(test_support::kLevelStart) + " --input '" + GATECRAWL_TEST_DIR +
                    "/dungeon/scripts/boot_two_doors_and_back.txt' --data-dir '" + dir.string() + "' --dump '" +
                    dump.string() + "' >/dev/null 2>&1";
  if (WEXITSTATUS(std::system(cmd.c_str())) != 0) return "";
  std::ifstream in(dump);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReplayDeterminismTest, SameSeedAndScriptGiveTheSameState) {
  std::string first = dump_of_run(7, 1);
  // Checked before comparing, because two runs that both produced nothing would be equal and pass
  // as deterministic.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, dump_of_run(7, 2));
  EXPECT_NE(first, dump_of_run(8, 1));  // and the seed does reach the game
}

}  // namespace
