// How a run ends: at once without a display, cleanly on SIGINT and SIGTERM (the dump and the
// screenshot written, the documented exit code), and what it says on standard error.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game_process.hpp"

namespace {

namespace fs = std::filesystem;
using game_process::Launch;

TEST(LifecycleTest, DebugLinesShowOnlyWithVerboseAndEachLineOnce) {
  // Two rooms outside a dungeon each log the same development line.
  const std::string assets = std::string(GATECRAWL_TEST_DIR) + "/app/fixtures";
  const std::string line = "debug: You pressed play in wrong scene!";
  for (bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "--verbose" : "default");
    fs::path folder = game_process::fresh_folder("verbose");
    Launch launch;
    launch.args = {"--headless", "--frames", "5", "--scene", "app_stray_room"};
    launch.env = {{"GATECRAWL_ASSETS", assets}};
    if (verbose) launch.args.push_back("--verbose");
    game_process::Result r = game_process::run(folder, launch);
    EXPECT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_EQ(r.error_text, verbose ? line + "\n" : "");
  }
}

}  // namespace
