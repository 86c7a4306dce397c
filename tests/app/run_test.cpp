// The executable end to end: exit codes, and the dump of a fixture scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "../support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the game binary through the shell in a throwaway data folder and returns its exit code,
// which the tests below compare directly or use as a gate before parsing the dump. The argument
// text is pasted in unquoted so the shell splits it into options, which means a caller must quote
// paths itself.
int run_game(const std::string& args,
             const fs::path& assets = fs::path(GATECRAWL_TEST_DIR) / "platform/core/fixtures") {
  // Runs never touch the real user's data folder.
  test_support::TempFolder data("gatecrawl_run_test_data");
  std::string cmd = "GATECRAWL_ASSETS='" + assets.string() + "' HOME='" + data.path().string() + "' XDG_DATA_HOME='" +
                    data.path().string() + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                    std::string(GATECRAWL_BINARY) + "'" + data.data_dir_arg() + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  // system() returns a wait status, where exit code 2 shows up as 512 on Linux, so the code has to
  // be extracted.
  return WEXITSTATUS(status);
}

TEST(RunTest, DumpsTheLiveSceneGraph) {
  test_support::TempFolder dir("gatecrawl_run_test");
  fs::path dump = dir / "out.json";
  ASSERT_EQ(run_game("--headless --frames 120 --scene core_plain --dump '" + dump.string() + "'"), 0);
  std::ifstream in(dump);
  nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["frame"], 120);
  std::map<std::string, nlohmann::json> by_path;
  // Keyed by path so the checks don't depend on the order of objects in the dump.
  for (const auto& o : j["objects"]) by_path[o["path"]] = o;
  ASSERT_TRUE(by_path.count("Room/Door"));
  EXPECT_EQ(by_path["Room/Door"]["tag"], "door");
  EXPECT_EQ(by_path["Room/Door"]["position"][0], 19.0);
  EXPECT_EQ(by_path["Room/Hidden"]["active"], false);
}

TEST(RunTest, ExitCodes) {
  EXPECT_EQ(run_game("--help"), 0);
  EXPECT_EQ(run_game("--frames nope"), 2);
  EXPECT_EQ(run_game("--headless --frames 1 --scene no_such_scene"), 2);
  EXPECT_EQ(
      run_game("--headless --frames 1 --scene bad_type", fs::path(GATECRAWL_TEST_DIR) / "platform/core/fixtures/bad"),
      2);
}

}  // namespace
