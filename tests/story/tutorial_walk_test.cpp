// The tutorial played through on the real game, headless, from a first start: a fresh store
// sends the avatar to the tutorial room, where the built-in player does every lesson, hands
// the tutorial's disc in at the gramophone and goes back to the hub from the summary. The
// next launch opens in the first scene's hub.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../app/game_process.hpp"
#include "platform/store/settings_store.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Played {
  std::string scene;  // the scene after the last frame
  std::string log;    // what the game wrote to standard error
};

Played play(const fs::path& folder, int frames, bool autoplay, json* dumped = nullptr,
            std::vector<std::string> more = {}) {
  fs::path dump = folder / "dump.json";
  fs::remove(dump);
  std::vector<std::string> args{
      "--headless", "--seed",     "7", "--frames", std::to_string(frames), "--data-dir", (folder / "data").string(),
      "--dump",     dump.string()};
  if (autoplay) args.insert(args.end(), {"--autoplay", "--verbose"});
  args.insert(args.end(), more.begin(), more.end());
  game_process::Result result =
      game_process::run(folder, {.args = args, .env = {}, .time_limit = std::chrono::seconds(300)});
  EXPECT_EQ(result.exit_code, 0) << result.error_text;
  Played p{"", result.error_text};
  std::ifstream in(dump);
  if (!in) return p;
  json d = json::parse(in);
  if (d["scenes"].size() > 1) p.scene = d["scenes"][1].get<std::string>();
  if (dumped) *dumped = d;
  return p;
}

int stored_tutorial(const fs::path& folder) {
  gc::SettingsStore store;
  store.open_in(folder / "data");
  const int value = store.get_int("discNum0", -1);
  store.close();
  return value;
}

TEST(TutorialWalkTest, TheBotLearnsEveryLessonHandsTheDiscInAndLandsInTheHub) {
  fs::path folder = game_process::fresh_folder("tutorial_walk");
  Played run = play(folder, 1000, true);
  // The lessons end at the last step: only then does it carry the disc to the gramophone.
  EXPECT_NE(run.log.find("Learn -> CarryDisc"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("CarryDisc -> LeaveSummary"), std::string::npos) << "the summary opened";
  EXPECT_EQ(run.scene, "SpawnWithout");
  EXPECT_EQ(stored_tutorial(folder), 0) << "the hand-in wrote the tutorial's key";
  EXPECT_EQ(play(folder, 5, false).scene, "Boot") << "the next launch stays in the first scene's hub";
  fs::remove_all(folder);
}

// With the touch controls the hints are the phone's: after the welcome, the walk's hint of
// the touch list is shown and the keyboard's stays hidden.
TEST(TutorialWalkTest, TouchModeShowsThePhonesHints) {
  fs::path folder = game_process::fresh_folder("tutorial_touch");
  json d;
  play(folder, 300, false, &d, {"--touch"});
  for (const auto& o : d["objects"])
    for (const auto& c : o["components"])
      if (c["type"] == "Tutorial") {
        EXPECT_FALSE(c["fields"]["onPC"].get<bool>());
        EXPECT_EQ(c["fields"]["popUpIndex"].get<int>(), 1);
      }
  // The phone's hints follow the keyboard's in the canvas: the second list's second entry.
  std::vector<bool> hints;
  for (const auto& o : d["objects"])
    if (std::string(o["path"]).rfind("TutorialHints/Hint", 0) == 0 &&
        std::string(o["path"]).find('/', 14) == std::string::npos)
      hints.push_back(o["active"].get<bool>());
  ASSERT_EQ(hints.size(), 26u);
  for (size_t i = 0; i < hints.size(); ++i) EXPECT_EQ(hints[i], i == 13 + 1) << "hint " << i;
  fs::remove_all(folder);
}

}  // namespace
