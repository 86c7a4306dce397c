// The game itself, headless from its first scene with the tutorial done: the avatar walks
// from the middle of the hub into chapter 1's gate, and the level of chapter 1 is built and
// released; walked into the locked gate of chapter 2, the hub stays; the quit gate ends the
// game.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../app/game_process.hpp"
#include "../support/level_start.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json run_to(const std::string& script, int frames) {
  fs::path folder = game_process::fresh_folder("hub_walk");
  test_support::tutorial_done(folder / "data");
  fs::path dump = folder / "dump.json";
  game_process::Result result = game_process::run(
      folder, {.args = {"--headless", "--seed", "7", "--frames", std::to_string(frames), "--input",
                        std::string(GATECRAWL_TEST_DIR) + "/flow/scripts/" + script, "--dump", dump.string()},
               .env = {}});
  EXPECT_EQ(result.exit_code, 0) << result.error_text;
  std::ifstream in(dump);
  return in ? json::parse(in) : json();
}

struct Dump {
  json dump;
  const json& fields(const std::string& type) const {
    static const json none = json::object();
    for (const json& o : dump["objects"])
      for (const json& c : o["components"])
        if (c["type"] == type) return c["fields"];
    return none;
  }
  bool enabled(const std::string& type) const {
    for (const json& o : dump["objects"])
      for (const json& c : o["components"])
        if (c["type"] == type) return c.value("enabled", true);
    return false;
  }
  const json& object(const std::string& name) const {
    static const json none = json::object();
    for (const json& o : dump["objects"])
      if (o["name"] == name) return o;
    return none;
  }
  std::string scene() const { return dump["scenes"].size() > 1 ? dump["scenes"][1].get<std::string>() : ""; }
};

TEST(HubWalkTest, IntoChapterOnesGateAndOnToItsLevel) {
  {
    SCOPED_TRACE("before the gate");
    Dump d{run_to("hub_to_gate1.txt", 161)};
    EXPECT_EQ(d.scene(), "Boot");
    EXPECT_EQ(d.fields("SummaryUI")["num"], 0);
  }
  {
    SCOPED_TRACE("in the gate, behind the closed curtain");
    Dump d{run_to("hub_to_gate1.txt", 221)};
    EXPECT_EQ(d.scene(), "Boot");
    EXPECT_EQ(d.fields("SummaryUI")["num"], 1);
    EXPECT_EQ(d.fields("chapterScript")["cname"], "The Cellars");
    EXPECT_EQ(d.fields("Timer")["isCounting"], true);
    // Held where it crossed the threshold (2.95 up, less half its body), though W is still
    // down: behind the curtain nothing moves it on into the wall.
    EXPECT_NEAR(d.object("Player")["position"][1].get<double>(), 2.72, 0.1);
    EXPECT_FALSE(d.enabled("player")) << "held until the level lets it go";
  }
  {
    SCOPED_TRACE("the level released");
    Dump d{run_to("hub_to_gate1.txt", 601)};
    EXPECT_EQ(d.scene(), "Level");
    EXPECT_EQ(d.fields("chapterScript")["cnum"], 1);
    EXPECT_EQ(d.fields("DungeonGenerator")["chapterNum"], 1);
    EXPECT_EQ(d.fields("RoomController")["currRoom"], "room-Start 0, 0");
    EXPECT_EQ(d.fields("RoomController")["load_count"], 100);
    EXPECT_EQ(d.object("Player")["position"], json::array({0.0, 0.0, 0.0}));
  }
}

TEST(HubWalkTest, ALockedGateLetsNobodyIn) {
  Dump d{run_to("hub_to_locked_gate2.txt", 421)};
  EXPECT_EQ(d.scene(), "Boot");
  EXPECT_EQ(d.fields("SummaryUI")["num"], 0);
  EXPECT_EQ(d.fields("Timer")["isCounting"], false);
  // The avatar stands in the gate: the walk reached it.
  EXPECT_NEAR(d.object("Player")["position"][0].get<double>(), 1.25, 0.2);
  EXPECT_NEAR(d.object("Player")["position"][1].get<double>(), 3.9, 0.1);
}

// The quit gate's QUIT ends the game at once, long before the frames asked for.
TEST(HubWalkTest, TheQuitGateEndsTheGame) {
  Dump d{run_to("hub_quit.txt", 721)};
  ASSERT_TRUE(d.dump.contains("frame"));
  EXPECT_LT(d.dump["frame"].get<int>(), 281);
  EXPECT_EQ(d.scene(), "Boot");
}

}  // namespace
