// Recording a run and playing it back: the replay ends on the recorded run's state, from a
// headless recording and from one made in a window, on the settings the run started with
// and without touching the player's; a recording of another version, or one
// that cannot be read, is refused with one line. And the seed a run shows builds the same
// dungeon again when given back with --seed.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <unistd.h>

#include "../support/level_start.hpp"
#include "game_process.hpp"

namespace {

namespace fs = std::filesystem;

// A file of this test process's own in the temporary folder: CTest runs the cases (and the
// cases of a parameterised test) side by side, and two of them must never share a file.
fs::path own_temp_file(const std::string& name) {
  return fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".txt");
}

// Walks right through two doors of the first level and back; used with LevelStart.
const std::string kWalk = std::string(GATECRAWL_TEST_DIR) + "/dungeon/scripts/boot_two_doors_and_back.txt";

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Played {
  game_process::Result result;
  std::string dump;
  fs::path data;  // the run's data folder
};

enum class Store { tutorial_done, empty };

// Runs the game in a fresh folder. With the tutorial done in its store, runs start in chapter
// 1's gate.
Played play(const std::string& name, std::vector<std::string> args, Store store = Store::tutorial_done) {
  fs::path folder = game_process::fresh_folder(name);
  if (store == Store::tutorial_done) test_support::tutorial_done(folder / "data");
  fs::path dump = folder / "dump.json";
  args.insert(args.end(), {"--dump", dump.string()});
  game_process::Launch launch;
  launch.args = args;
  Played p{game_process::run(folder, launch), "", folder / "data"};
  p.dump = read_file(dump);
  return p;
}

TEST(RecordReplayTest, AReplayEndsOnTheRecordedRunsState) {
  std::string first_dump;
  for (int seed : {7, 8}) {
    SCOPED_TRACE(seed);
    fs::path rec = own_temp_file("gatecrawl_record_" + std::to_string(seed));
    Played recorded =
        play("record", {"--headless", "--seed", std::to_string(seed), "--scene", test_support::kLevelStart, "--frames",
                        "900", "--input", kWalk, "--record", rec.string()});
    ASSERT_EQ(recorded.result.exit_code, 0) << recorded.result.error_text;
    std::string text = read_file(rec);
    EXPECT_NE(text.find("\nversion " GATECRAWL_VERSION "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nseed " + std::to_string(seed) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n121 key down D\n"), std::string::npos) << text;
    // Nothing said about the frames' length: headless frames are all 1/60 s.
    EXPECT_EQ(text.find(" time "), std::string::npos) << text;
    EXPECT_NE(text.find("\nsetting int discNum0 0\n"), std::string::npos) << text;

    // The replay starts from the progress the recording kept, not from its own folder's
    // (there the tutorial is not done), and leaves that folder's settings alone.
    Played replayed = play("replay", {"--headless", "--replay", rec.string()}, Store::empty);
    ASSERT_EQ(replayed.result.exit_code, 0) << replayed.result.error_text;
    EXPECT_TRUE(fs::is_empty(replayed.data));
    ASSERT_FALSE(recorded.dump.empty());
    EXPECT_EQ(nlohmann::json::parse(replayed.dump)["frame"], 900);
    EXPECT_EQ(replayed.dump, recorded.dump);
    if (first_dump.empty())
      first_dump = recorded.dump;
    else
      EXPECT_NE(recorded.dump, first_dump);  // the seed reaches the run
    fs::remove(rec);
  }
}

// A window's frames last what the screen took; the recording keeps their lengths, so the
// replay, headless at full speed, steps the same frames.
TEST(RecordReplayTest, ARunInAWindowReplaysHeadless) {
  fs::path rec = own_temp_file("gatecrawl_record_window");
  Played recorded = play("record_window", {"--windowed", "--seed", "9", "--scene", test_support::kLevelStart,
                                           "--frames", "500", "--input", kWalk, "--record", rec.string()});
  ASSERT_EQ(recorded.result.exit_code, 0) << recorded.result.error_text;
  std::string text = read_file(rec);
  EXPECT_NE(text.find(" time "), std::string::npos) << text.substr(0, 400);
  Played replayed = play("replay_window", {"--headless", "--replay", rec.string()});
  ASSERT_EQ(replayed.result.exit_code, 0) << replayed.result.error_text;
  ASSERT_FALSE(recorded.dump.empty());
  EXPECT_EQ(replayed.dump, recorded.dump);
  fs::remove(rec);
}

// And back: a headless recording played in a window steps the recorded 1/60 s frames at
// their pace, and ends on the same state.
TEST(RecordReplayTest, AHeadlessRunReplaysInAWindow) {
  fs::path rec = own_temp_file("gatecrawl_record_for_window");
  Played recorded = play("record_for_window", {"--headless", "--seed", "5", "--scene", test_support::kLevelStart,
                                               "--frames", "150", "--input", kWalk, "--record", rec.string()});
  ASSERT_EQ(recorded.result.exit_code, 0) << recorded.result.error_text;
  const auto started = std::chrono::steady_clock::now();
  Played replayed = play("replay_in_window", {"--windowed", "--replay", rec.string()});
  ASSERT_EQ(replayed.result.exit_code, 0) << replayed.result.error_text;
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2000));  // 150 frames of 1/60 s
  ASSERT_FALSE(recorded.dump.empty());
  EXPECT_EQ(replayed.dump, recorded.dump);
  fs::remove(rec);
}

struct Refusal {
  const char* text;     // the recording's lines
  const char* message;  // what follows "FILE:"
};

class RecordReplayRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(RecordReplayRefusal, OneLineNamingFileAndLineAndExit2) {
  fs::path rec = own_temp_file("gatecrawl_refused_recording");
  std::ofstream(rec) << GetParam().text;
  Played p = play("refused", {"--headless", "--replay", rec.string()});
  EXPECT_EQ(p.result.exit_code, 2);
  EXPECT_EQ(p.result.error_text, rec.string() + ":" + GetParam().message + "\n");
  EXPECT_TRUE(p.dump.empty());  // refused before the first frame
  fs::remove(rec);
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, RecordReplayRefusal,
    testing::Values(Refusal{"# made by an older game\nversion 0.0.1\nseed 7\nframes 10\n",
                            "2: recorded by gatecrawl 0.0.1, and this is gatecrawl " GATECRAWL_VERSION
                            ": a recording plays only on the version that made it"},
                    Refusal{"version " GATECRAWL_VERSION "\nseed 7\nframes 10\n5 key dwn D\n",
                            "4: unknown key action \"dwn\" (expected down or up)"},
                    Refusal{"version " GATECRAWL_VERSION "\nseed seven\n", "2: bad seed \"seven\""},
                    Refusal{"version " GATECRAWL_VERSION "\nframes 10\n",
                            "1: not a recording: no \"seed\" line in its header (an input script plays with --input)"},
                    Refusal{
                        "12 key down D\n",
                        "1: not a recording: no \"version\" line in its header (an input script plays with --input)"}));

std::string text_of(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path)
      for (const auto& c : o["components"])
        if (c["type"] == "Text") return c["fields"]["text"];
  return "(no label at " + path + ")";
}

nlohmann::json layout_of(const nlohmann::json& dump) {
  for (const auto& o : dump["objects"])
    for (const auto& c : o["components"])
      if (c["type"] == "DungeonGenerator") return c["fields"]["dungeonRooms"];
  return nullptr;
}

// The player pauses in the level and reads the seed; starting again with --seed and that
// number builds the same dungeon, and the pause panel shows the same seed.
TEST(RecordReplayTest, TheSeedThePausePanelShowsBuildsTheSameDungeon) {
  fs::path pause = own_temp_file("gatecrawl_pause_in_level");
  std::ofstream(pause) << "400 key down Escape\n401 key up Escape\n";
  const std::string label = "Interface/PauseMenu/PausePanel/Box/Face/Seed";
  std::vector<std::string> args{"--headless", "--scene",     test_support::kLevelStart, "--frames", "420",
                                "--input",    pause.string()};
  Played unseeded = play("seed_shown", args);
  ASSERT_EQ(unseeded.result.exit_code, 0) << unseeded.result.error_text;
  nlohmann::json first = nlohmann::json::parse(unseeded.dump);
  std::string shown = text_of(first, label);
  ASSERT_EQ(shown.rfind("SEED ", 0), 0u) << shown;
  ASSERT_FALSE(layout_of(first).empty());

  args.insert(args.end(), {"--seed", shown.substr(5)});
  Played again = play("seed_typed", args);
  ASSERT_EQ(again.result.exit_code, 0) << again.result.error_text;
  nlohmann::json second = nlohmann::json::parse(again.dump);
  EXPECT_EQ(text_of(second, label), shown);
  EXPECT_EQ(layout_of(second), layout_of(first));

  fs::remove(pause);
}

// What a seed puts in a level: which enemies stand in which rooms, of what kind and with
// what gun (their objects' active flags, kinds and gun pictures), and the rooms' cells.
std::vector<std::string> dressing_of(const nlohmann::json& dump) {
  std::vector<std::string> seen;
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path.rfind("RoomController/", 0) != 0 || path.find("/Enemies/") == std::string::npos) continue;
    std::string line = path + (o["active"] == true ? " on" : " off");
    for (const auto& c : o["components"]) {
      if (c["type"] == "enemyScript") line += " kind " + c["fields"]["kindOfEnemy"].dump();
      if (c["type"] == "SpriteRenderer" && path.find("/GunImage") != std::string::npos)
        line += " gun " + c["fields"]["sprite"].dump();
    }
    seen.push_back(line);
  }
  return seen;
}

// Behind the loading curtain frames are a fixed length, so the rooms built there come out
// the same in a window, whose frames last what the screen took, as headless.
TEST(RecordReplayTest, ASeedDressesTheLevelTheSameInAWindowAsHeadless) {
  std::vector<std::string> args{"--seed", "9", "--scene", test_support::kLevelStart, "--frames", "300"};
  std::vector<std::string> headless_args = args, window_args = args;
  headless_args.push_back("--headless");
  window_args.push_back("--windowed");
  Played headless = play("dressing_headless", headless_args);
  Played window = play("dressing_window", window_args);
  ASSERT_EQ(headless.result.exit_code, 0) << headless.result.error_text;
  ASSERT_EQ(window.result.exit_code, 0) << window.result.error_text;
  nlohmann::json a = nlohmann::json::parse(headless.dump), b = nlohmann::json::parse(window.dump);
  EXPECT_NE(a["time"], b["time"]);  // the window's frames were not all 1/60 s
  std::vector<std::string> dressing = dressing_of(a);
  EXPECT_GT(dressing.size(), 20u);
  EXPECT_EQ(dressing_of(b), dressing);
  EXPECT_EQ(layout_of(b), layout_of(a));
}

// The story a player lives: the built-in player dies in chapter 1 on seed 4 (at about frame
// 8200), respawns and enters the gate again (after 8480); that second run plays on a seed of its own, drawn from
// everything the first run did. Pausing there shows it, and starting the game with --seed and that number builds and
// dresses the same dungeon behind the same gate.
TEST(RecordReplayTest, ALaterRunsSeedTypedBackBuildsItsDungeon) {
  const std::string label = "Interface/PauseMenu/PausePanel/Box/Face/Seed";
  fs::path rec = own_temp_file("gatecrawl_two_runs");
  Played two_runs = play("two_runs", {"--headless", "--autoplay", "--seed", "4", "--scene", test_support::kLevelStart,
                                      "--frames", "8790", "--record", rec.string()});
  ASSERT_EQ(two_runs.result.exit_code, 0) << two_runs.result.error_text;
  // The same run without the built-in player, paused once the second level is open.
  std::ofstream(rec, std::ios::app) << "8800 key down Escape\n8801 key up Escape\n";
  Played second = play("second_run_paused", {"--headless", "--seed", "4", "--scene", test_support::kLevelStart,
                                             "--frames", "8810", "--input", rec.string()});
  ASSERT_EQ(second.result.exit_code, 0) << second.result.error_text;
  nlohmann::json a = nlohmann::json::parse(second.dump);
  std::string shown = text_of(a, label);
  ASSERT_EQ(shown.rfind("SEED ", 0), 0u) << shown;
  EXPECT_NE(shown, "SEED 4");

  fs::path pause = own_temp_file("gatecrawl_pause_in_typed_run");
  std::ofstream(pause) << "400 key down Escape\n401 key up Escape\n";
  Played typed = play("seed_typed_back", {"--headless", "--seed", shown.substr(5), "--scene", test_support::kLevelStart,
                                          "--frames", "420", "--input", pause.string()});
  ASSERT_EQ(typed.result.exit_code, 0) << typed.result.error_text;
  nlohmann::json b = nlohmann::json::parse(typed.dump);
  EXPECT_EQ(text_of(b, label), shown);
  EXPECT_EQ(layout_of(b), layout_of(a));
  EXPECT_EQ(dressing_of(b), dressing_of(a));
  fs::remove(rec);
  fs::remove(pause);
}

}  // namespace
