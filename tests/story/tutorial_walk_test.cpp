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

Played play(const fs::path& folder, int frames, bool autoplay) {
  fs::path dump = folder / "dump.json";
  fs::remove(dump);
  std::vector<std::string> args{
      "--headless", "--seed",     "7", "--frames", std::to_string(frames), "--data-dir", (folder / "data").string(),
      "--dump",     dump.string()};
  if (autoplay) args.insert(args.end(), {"--autoplay", "--verbose"});
  game_process::Result result =
      game_process::run(folder, {.args = args, .env = {}, .time_limit = std::chrono::seconds(90)});
  EXPECT_EQ(result.exit_code, 0) << result.error_text;
  Played p{"", result.error_text};
  std::ifstream in(dump);
  if (!in) return p;
  json d = json::parse(in);
  if (d["scenes"].size() > 1) p.scene = d["scenes"][1].get<std::string>();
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

}  // namespace
