// The built-in player on the real game, headless: it takes a weapon, clears rooms and walks
// on through the doors; a seed gives the same run twice; and it acts only through input: the
// events it gave, replayed as an input script without it, give the very same game state.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/level_start.hpp"
#include "app/command_line.hpp"
#include "platform/core/component_registry.hpp"

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int exit_code = -1;
  std::string dump_text;
  nlohmann::json dump;
  std::string record;  // the input record, when asked for
  std::string log;     // what it wrote to standard error (the built-in player's goals with --verbose)
};

std::string read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One headless run of the game in its own temporary folder (data, home and outputs).
// `first_start`: a fresh store and the normal start (the tutorial first) instead of chapter 1's gate.
GameRun play(const std::string& name, const std::string& args, bool record = false, bool first_start = false) {
  fs::path dir = fs::temp_directory_path() / ("gatecrawl_autoplay_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path dump = dir / "dump.json", rec = dir / "input.txt", err = dir / "log.txt";
  // The run starts at chapter 1's gate with the tutorial done, as a player's run does.
  if (!first_start) test_support::tutorial_done(dir);
  std::string cmd = "HOME='" + dir.string() + "' XDG_DATA_HOME='" + dir.string() +
                    "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(GATECRAWL_BINARY) +
                    "' --headless " +
                    (first_start ? std::string() : std::string("--scene ") + test_support::kLevelStart + " ") + args +
                    " --data-dir '" + dir.string() + "' --dump '" + dump.string() + "'" +
                    (record ? " --record '" + rec.string() + "'" : "") + " >/dev/null 2>'" + err.string() + "'";
  GameRun run;
  run.exit_code = WEXITSTATUS(std::system(cmd.c_str()));
  run.dump_text = read(dump);
  if (!run.dump_text.empty()) run.dump = nlohmann::json::parse(run.dump_text);
  if (record) run.record = read(rec);
  run.log = read(err);
  fs::remove_all(dir);
  return run;
}

// The frame at which the built-in player's goal turned to `goal` for the `nth` time (1 for
// the first), from its --verbose lines "autoplay: frame N: FROM -> TO"; -1 when it never did.
// Tests that look at a moment of a long run find the moment this way, so that a change to how
// the levels play moves the moment with it.
int goal_change_frame(const std::string& log, const std::string& goal, int nth = 1) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    int frame = 0;
    char from[32], to[32];
    if (std::sscanf(line.c_str(), "autoplay: frame %d: %31s -> %31s", &frame, from, to) == 3 && goal == to &&
        --nth == 0)
      return frame;
  }
  return -1;
}

// The summary's button pressed, the hub is loaded behind the curtain 2 s later and the avatar
// is let go once the curtain has opened, about 243 frames after the press; chapter 1's gate is
// some 40 frames' walk from where the avatar stands. This many frames after the press the
// avatar is free in the hub, before the built-in player can have walked into the gate again.
constexpr int kInTheHubAfterTheSummary = 262;

// The fields of the first component of a type in a dump.
nlohmann::json fields_of(const nlohmann::json& dump, const std::string& type) {
  for (const auto& o : dump["objects"])
    for (const auto& c : o["components"])
      if (c["type"] == type) return c["fields"];
  return {};
}

constexpr const char* kSeven = "--autoplay --seed 7 --frames 2400";

TEST(AutoplayTest, TakesAWeaponKillsAndWalksOnThroughTheRooms) {
  GameRun run = play("seven", kSeven);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_FALSE(run.dump.is_null());
  nlohmann::json hand = fields_of(run.dump, "guns");
  nlohmann::json avatar = fields_of(run.dump, "player");
  nlohmann::json map = fields_of(run.dump, "minimap");
  // A weapon in the hand, not the bare hands it starts with.
  EXPECT_GE(hand["actual_gun"].get<int>(), 0);
  // Experience comes only from the orbs of killed enemies.
  EXPECT_GT(avatar["exp"].get<double>(), 0);
  EXPECT_GT(avatar["health"].get<double>(), 0);
  EXPECT_GE(map["room_seen"].get<int>(), 3);
}

// The whole loop from a first start, seed 129: the tutorial's disc taken and handed in, the hub,
// chapter 1's gate, the level, its disc carried from the end room to the start room's
// gramophone, "COMPLETED!", and back in the hub gate 1 shows its record and gate 2 is open.
TEST(AutoplayTest, PlaysTheWholeLoopFromTheFirstStart) {
  // The disc comes from the boss, and the boss wakes only at its character's last words.
  if (!gc::ComponentRegistry::instance().find("DialogueTrigger"))
    GTEST_SKIP() << "no story characters in this build: the boss cannot be woken for its disc";
  // The tutorial's summary is left first, chapter 1's next; then the run is in the hub.
  GameRun scout = play("loop_scout", "--autoplay --seed 129 --frames 10000 --verbose", false, true);
  const int won = goal_change_frame(scout.log, "LeaveSummary", 2);
  ASSERT_GT(won, 0) << "seed 129 no longer wins chapter 1 within 10000 frames";
  GameRun run =
      play("loop", "--autoplay --seed 129 --frames " + std::to_string(won + kInTheHubAfterTheSummary), false, true);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_FALSE(run.dump.is_null());
  EXPECT_NE(std::find(run.dump["scenes"].begin(), run.dump["scenes"].end(), "SpawnWithout"), run.dump["scenes"].end());
  auto text = [&](const std::string& path) -> std::string {
    for (const auto& o : run.dump["objects"])
      if (o["path"] == path)
        for (const auto& c : o["components"])
          if (c["type"] == "Text") return c["fields"]["text"];
    return "(no " + path + ")";
  };
  EXPECT_EQ(text("Hub/Gates/Gate1/Header"), "COMPLETED");
  EXPECT_EQ(text("Hub/Gates/Gate1/Unlock").rfind("BEST RECORD\nTime: 00:0", 0), 0u) << text("Hub/Gates/Gate1/Unlock");
  EXPECT_EQ(text("Hub/Gates/Gate2/Header"), "UNLOCKED");
  EXPECT_EQ(text("Hub/Gates/Gate3/Header"), "LOCKED");
}

// A death in a level, seed 4 from chapter 1's gate: the summary's respawn takes the avatar
// back to the hub, whole again, with chapter 1 still to win.
TEST(AutoplayTest, DiesInALevelAndRespawnsInTheHub) {
  GameRun scout = play("respawn_scout", "--autoplay --seed 4 --frames 10000 --verbose");
  const int died = goal_change_frame(scout.log, "LeaveSummary");
  ASSERT_GT(died, 0) << "seed 4 no longer dies in chapter 1 within 10000 frames";
  GameRun run = play("respawn", "--autoplay --seed 4 --frames " + std::to_string(died + kInTheHubAfterTheSummary));
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_FALSE(run.dump.is_null());
  EXPECT_EQ(run.dump["scenes"], nlohmann::json::array({"persistent", "SpawnWithout"}));
  nlohmann::json avatar = fields_of(run.dump, "player");
  EXPECT_EQ(avatar["health"], 100.0);
  EXPECT_FALSE(avatar["isDying"].get<bool>());
  bool gate_one_open = false;
  for (const auto& o : run.dump["objects"])
    if (o["path"] == "Hub/Gates/Gate1/Header")
      for (const auto& c : o["components"])
        if (c["type"] == "Text") gate_one_open = c["fields"]["text"] == "UNLOCKED";
  EXPECT_TRUE(gate_one_open);
}

// Seed 129 from a first start wins chapter 1 and walks into chapter 2's warden in the start
// room: it listens to the end and plays on, the box closed and the avatar free again.
TEST(AutoplayTest, ListensToAStoryCharacterToTheEndAndPlaysOn) {
  GameRun run = play("listen", "--autoplay --seed 129 --frames 6900", false, true);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_FALSE(run.dump.is_null());
  bool talked = false;
  for (const auto& o : run.dump["objects"])
    for (const auto& c : o["components"])
      if (c["type"] == "DialogueTrigger" && std::string(o["path"]).ends_with("WardenSpot/Warden Hale"))
        talked = c["fields"]["isTalking"].get<bool>();
  EXPECT_TRUE(talked);
  EXPECT_FALSE(fields_of(run.dump, "DialogueManager")["isOpen"].get<bool>());
  EXPECT_FALSE(fields_of(run.dump, "player")["isPaused"].get<bool>());
}

TEST(AutoplayTest, TheSameSeedPlaysTheSameRun) {
  GameRun first = play("same1", kSeven);
  GameRun second = play("same2", kSeven);
  ASSERT_FALSE(first.dump_text.empty());
  EXPECT_EQ(first.dump_text, second.dump_text);
  GameRun other = play("other", "--autoplay --seed 8 --frames 2400");
  EXPECT_NE(first.dump_text, other.dump_text);  // and the seed does reach the game
}

TEST(AutoplayTest, ItsRecordedInputReplayedWithoutItGivesTheSameState) {
  GameRun played = play("played", kSeven, true);
  ASSERT_EQ(played.exit_code, 0);
  ASSERT_FALSE(played.record.empty());
  // The record holds what a player does: keys, pointer moves and clicks, nothing else.
  EXPECT_NE(played.record.find(" key down E"), std::string::npos);
  EXPECT_NE(played.record.find(" mouse up left"), std::string::npos);
  fs::path script = fs::temp_directory_path() / ("gatecrawl_autoplay_script_" + std::to_string(::getpid()) + ".txt");
  std::ofstream(script) << played.record;
  GameRun replayed = play("replayed", "--seed 7 --frames 2400 --input '" + script.string() + "'", true);
  fs::remove(script);
  ASSERT_EQ(replayed.exit_code, 0);
  EXPECT_EQ(replayed.dump_text, played.dump_text);
  EXPECT_EQ(replayed.record, played.record);
}

TEST(AutoplayTest, CommandLine) {
  app::ParseResult r = app::parse_command_line({"--autoplay", "--record", "r.txt"});
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.record, "r.txt");
  // It is the input: no script beside it, and no touch mode whose controls it does not use.
  EXPECT_FALSE(app::parse_command_line({"--autoplay", "--input", "walk.txt"}).ok);
  EXPECT_FALSE(app::parse_command_line({"--autoplay", "--touch"}).ok);
  EXPECT_FALSE(app::parse_command_line({"--record"}).ok);
  EXPECT_NE(app::usage().find("--autoplay"), std::string::npos);
  EXPECT_NE(app::usage().find("--record FILE"), std::string::npos);
}

}  // namespace
