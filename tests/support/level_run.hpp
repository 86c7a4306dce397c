#pragma once
// A play-through run: the game itself, headless on seed 7, from chapter 1's gate with the
// tutorial done (level_start.hpp), on one input script, stopped after `frames` frames counted
// from the level's load; its dump, or null when the run wrote none.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../app/game_process.hpp"
#include "level_start.hpp"

namespace test_support {

// `script` is a path under the tests' folder, e.g. "items/scripts/items_walk.txt".
inline nlohmann::json level_run_dump(const std::string& name, const std::string& script, int frames,
                                     bool touch = false) {
  std::filesystem::path folder = game_process::fresh_folder(name);
  tutorial_done(folder / "data");
  std::filesystem::path dump = folder / "dump.json";
  std::vector<std::string> args{"--headless",
                                "--seed",
                                "7",
                                "--scene",
                                kLevelStart,
                                "--frames",
                                std::to_string(frames + kGateFrames),
                                "--input",
                                std::string(GATECRAWL_TEST_DIR) + "/" + script,
                                "--dump",
                                dump.string()};
  if (touch) args.push_back("--touch");
  game_process::Result result = game_process::run(folder, {.args = args, .env = {}});
  EXPECT_EQ(result.exit_code, 0) << result.error_text;
  std::ifstream in(dump);
  return in ? nlohmann::json::parse(in) : nlohmann::json();
}

}  // namespace test_support
