// The input script, screenshot and dump paths: one line "FILE: what" and exit 2 before the
// run when they cannot be used, exit 1 when the final write fails, and no file left behind.
#include <gtest/gtest.h>

#include "game_process.hpp"

namespace {

namespace fs = std::filesystem;

TEST(RunFilesTest, UnusablePathsStopTheRunBeforeItStarts) {
  fs::path folder = game_process::fresh_folder("run_files");
  const std::string dir = folder.string(), missing = dir + "/no_such_folder";
  fs::create_directories(folder / "a_folder.png");
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"--input", missing + "/walk.txt"},
       missing + "/walk.txt: cannot read the input script: No such file or directory"},
      {{"--input", dir}, dir + ": cannot read the input script: Is a directory"},
      {{"--screenshot", missing + "/shot.png"},
       missing + "/shot.png: cannot write the screenshot: the folder " + missing + " does not exist"},
      {{"--screenshot", dir + "/a_folder.png"}, dir + "/a_folder.png: cannot write the screenshot: Is a directory"},
      {{"--dump", dir}, dir + ": cannot write the dump: Is a directory"},
      // /proc takes no new files, not even from root.
      {{"--dump", "/proc/gatecrawl_dump.json"},
       "/proc/gatecrawl_dump.json: cannot write the dump: No such file or directory"},
      // A good screenshot path is checked without being left behind when the dump's fails.
      {{"--screenshot", dir + "/kept_away.png", "--dump", missing + "/d.json"},
       missing + "/d.json: cannot write the dump: the folder " + missing + " does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // No --frames: a check that came after the start would never be reached.
    game_process::Launch launch;
    launch.args = {"--headless"};
    launch.args.insert(launch.args.end(), c.args.begin(), c.args.end());
    launch.time_limit = std::chrono::seconds(60);
    game_process::Result r = game_process::run(folder, launch);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.error_text, c.line + "\n");
  }
  EXPECT_FALSE(fs::exists(folder / "kept_away.png"));
  EXPECT_FALSE(fs::exists(folder / "data" / "settings.db"));  // the run never started
}

TEST(RunFilesTest, AFullDiskAtTheFinalWriteIsReportedWithExitOne) {
  ASSERT_TRUE(fs::exists("/dev/full"));
  struct Case {
    const char* option;
    std::string line;
  };
  const Case cases[] = {
      {"--dump", "/dev/full: cannot write the dump: No space left on device"},
      {"--screenshot", "/dev/full: cannot write the screenshot: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    fs::path folder = game_process::fresh_folder("full_disk");
    game_process::Launch launch;
    launch.args = {"--headless", "--frames", "3", c.option, "/dev/full"};
    game_process::Result r = game_process::run(folder, launch);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.error_text, c.line + "\n");
  }
}

}  // namespace
