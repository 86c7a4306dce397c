/*
 * Checks the command line parser by handing it argument lists without a program name and reading
 * the result it returns. Accepted lists are judged by the parsed options, refused ones by the form
 * of their message, and the help text is searched for the names it must mention.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

// Passes the options in one call, so a flag that swallowed its neighbour as a value would show up
// in the fields checked below.
TEST(CommandLineTest, ReadsEveryOption) {
  ParseResult r = parse_command_line({"--scene", "gallery", "--seed", "42", "--data-dir", "/tmp/d", "--headless",
                                      "--frames", "120", "--input", "walk.txt", "--screenshot", "s.png", "--dump",
                                      "d.json", "--touch", "--fullscreen"});
  // Stops here on a refusal and prints the parser's message, since the field checks would only add
  // noise.
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.options.scene, "gallery");
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.data_dir, "/tmp/d");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.input_script, "walk.txt");
  EXPECT_EQ(r.options.screenshot, "s.png");
  EXPECT_EQ(r.options.dump, "d.json");
  EXPECT_TRUE(r.options.touch);
  EXPECT_TRUE(r.options.fullscreen);
}

TEST(CommandLineTest, RefusesBadFlagsAndValuesInOneLine) {
  // Covers unknown flags, missing values, values out of range or not fully numeric, and flags that
  // exclude each other. In the pair "--scene", "--headless" the second must not be taken as the
  // scene's name.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--frames"},
      {"--frames", "0"},
      {"--frames", "ten"},
      {"--seed", "-1"},
      {"--seed", "12x"},
      {"--scene"},
      {"--scene", "--headless"},
      {"--windowed", "--fullscreen"},
      {"--replay"},
      // A recording brings its own input, seed, first scene and controls.
      {"--replay", "r.txt", "--input", "walk.txt"},
      {"--replay", "r.txt", "--autoplay"},
      {"--replay", "r.txt", "--seed", "3"},
      {"--replay", "r.txt", "--scene", "gallery"},
      {"--replay", "r.txt", "--touch"},
  };
  for (const auto& args : bad) {
    ParseResult r = parse_command_line(args);
    // Naming the case by args[0] requires each list to hold at least one argument.
    EXPECT_FALSE(r.ok) << args[0];
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(r.message.rfind("gatecrawl: ", 0), 0u) << r.message;
  }
}

// A replay may be recorded again: only flags that would compete with the recording are refused.
TEST(CommandLineTest, ReplayTakesAFileAndGoesWithTheOutputs) {
  ParseResult r = parse_command_line({"--replay", "run.txt", "--headless", "--frames", "60", "--dump", "d.json",
                                      "--screenshot", "s.png", "--record", "again.txt"});
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.options.replay, "run.txt");
  EXPECT_EQ(r.options.record, "again.txt");
  EXPECT_NE(usage().find("--replay FILE"), std::string::npos);
}

TEST(CommandLineTest, HelpAndVersionExitAtOnce) {
  EXPECT_TRUE(parse_command_line({"--help"}).exit_now);
  ParseResult v = parse_command_line({"--version"});
  EXPECT_TRUE(v.exit_now);
  EXPECT_NE(v.message.find(GATECRAWL_VERSION), std::string::npos);
}

TEST(CommandLineTest, CheckAssetsIsAFlagTheHelpNames) {
  // An empty command line is the baseline: the check must be off unless asked for.
  EXPECT_FALSE(parse_command_line({}).options.check_assets);
  ParseResult r = parse_command_line({"--check-assets", "--scene", "gallery"});
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.options.check_assets);
  EXPECT_EQ(r.options.scene, "gallery");
  EXPECT_NE(usage().find("--check-assets"), std::string::npos);
}

// Every variable the game reads is named by --help, so a player can find the overrides.
TEST(CommandLineTest, HelpNamesTheEnvironmentTheGameReads) {
  for (const char* variable : {"GATECRAWL_ASSETS", "GATECRAWL_FONT", "XDG_DATA_HOME"})
    EXPECT_NE(usage().find(variable), std::string::npos) << variable;
}

}  // namespace
}  // namespace app
