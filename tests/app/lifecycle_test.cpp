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

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LifecycleTest, WithoutADisplayAndWithoutHeadlessTheGameSaysSoAndExits) {
  struct Case {
    const char* name;
    std::map<std::string, std::optional<std::string>> env;
  };
  const Case cases[] = {
      {"no display at all",
       {{"SDL_VIDEODRIVER", std::nullopt}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}},
      {"X11 without a server", {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", std::nullopt}}},
      {"a driver that does not exist", {{"SDL_VIDEODRIVER", "no_such_driver"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path folder = game_process::fresh_folder("no_display");
    Launch launch;
    launch.env = c.env;
    launch.time_limit = std::chrono::seconds(60);
    // A desktop session has a runtime folder; without one the Wayland library adds a line.
    launch.env["XDG_RUNTIME_DIR"] = (folder / "home").string();
    game_process::Result r = game_process::run(folder, launch);
    EXPECT_EQ(r.exit_code, 1);
    std::vector<std::string> lines = lines_of(r.error_text);
    ASSERT_EQ(lines.size(), 1u) << r.error_text;
    EXPECT_EQ(lines[0].rfind("gatecrawl: no display found (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("run with --headless"), std::string::npos) << lines[0];
  }
}

TEST(LifecycleTest, StopSignalsEndTheRunWithTheDumpAndScreenshotWritten) {
  struct Case {
    const char* name;
    int signal_number;
    int exit_code;
    std::vector<std::string> mode;
  };
  const Case cases[] = {
      {"SIGTERM headless", SIGTERM, 143, {"--headless"}},
      {"SIGINT headless", SIGINT, 130, {"--headless"}},
      {"SIGTERM in a window", SIGTERM, 143, {}},
      {"SIGINT in a window", SIGINT, 130, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path folder = game_process::fresh_folder("stop_signal");
    fs::path dump = folder / "dump.json", shot = folder / "shot.png";
    Launch launch;
    launch.args = c.mode;
    launch.send_signal = c.signal_number;
    // No --frames: only the signal ends this run.
    launch.args.insert(launch.args.end(), {"--dump", dump.string(), "--screenshot", shot.string()});
    game_process::Result r = game_process::run(folder, launch);
    EXPECT_EQ(r.killed_by, 0);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.error_text;
    std::ifstream in(dump);
    ASSERT_TRUE(in) << "no dump written";
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "the dump does not parse";
    EXPECT_GT(j["frame"].get<int>(), 0);
    EXPECT_GT(fs::file_size(shot), 0u);
    EXPECT_TRUE(fs::exists(folder / "data" / "settings.db"));
    // Closing the last connection folds the write-ahead log into the file and removes it.
    EXPECT_FALSE(fs::exists(folder / "data" / "settings.db-wal")) << "the store was not closed";
    EXPECT_EQ(r.error_text, "");
  }
}

TEST(LifecycleTest, DebugLinesShowOnlyWithVerbose) {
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
    EXPECT_EQ(r.error_text, verbose ? line + "\n" + line + "\n" : "");
  }
}

}  // namespace
