// The game's own assets pass the start-up check, and a broken level reachable only later in
// play stops the game before its first frame, with exit 2 and one line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/asset_check.hpp"
#include "platform/core/engine.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kShippedAssets = fs::path(GATECRAWL_TEST_DIR).parent_path() / "assets";

struct Outcome {
  int code = -1;
  std::string out, err;
};

std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AssetCheckTest : public ::testing::Test {
 protected:
  AssetCheckTest() : dir_(fs::path(::testing::TempDir()) / ("gatecrawl_asset_check_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  ~AssetCheckTest() override { fs::remove_all(dir_); }

  // Starts the game on an asset root; the user's folders point into the temporary one too.
  Outcome run(const fs::path& assets, const std::string& args) {
    std::string cmd = "HOME='" + dir_.string() + "' XDG_DATA_HOME='" + (dir_ / "data").string() +
                      "' GATECRAWL_ASSETS='" + assets.string() + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                      GATECRAWL_BINARY + "' " + args + " --data-dir '" + (dir_ / "data").string() + "' >'" +
                      (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
    int status = std::system(cmd.c_str());
    Outcome o;
    if (WIFEXITED(status)) o.code = WEXITSTATUS(status);
    o.out = slurp(dir_ / "out");
    o.err = slurp(dir_ / "err");
    return o;
  }

  // A copy of the game's assets with one file replaced.
  fs::path assets_with(const std::string& file, const std::string& text) {
    fs::path copy = dir_ / "assets";
    fs::copy(kShippedAssets, copy, fs::copy_options::recursive);
    std::ofstream(copy / file) << text;
    return copy;
  }

  fs::path dir_;
};

TEST_F(AssetCheckTest, ShippedAssetsPass) {
  Outcome o = run(kShippedAssets, "--check-assets");
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << o.out;
  EXPECT_NE(o.out.find("are good"), std::string::npos) << o.out;
}

TEST_F(AssetCheckTest, BrokenRoomSceneFailsTheCheckAndTheStart) {
  // The end room is only loaded once the dungeon has been walked.
  fs::path assets = assets_with("scenes/roomEnd.json", R"({"objects": [{"name": "Room", "positon": [0, 0]}]})");
  const std::string line = "scenes/roomEnd.json: Room: unknown key \"positon\"\n";
  Outcome check = run(assets, "--check-assets");
  EXPECT_EQ(check.code, 2);
  EXPECT_EQ(check.err, line);
  EXPECT_EQ(check.out, "");
  Outcome play = run(assets, "--headless --frames 1");
  EXPECT_EQ(play.code, 2);
  EXPECT_EQ(play.err, line);
}

TEST_F(AssetCheckTest, BrokenProjectFileFailsWithOneLine) {
  fs::path assets = assets_with("project.json", R"({"layers": ["Default", 3]})");
  Outcome o = run(assets, "--check-assets");
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.err, "project.json: layers[1]: expected a layer name, got a number\n");
  Outcome play = run(assets, "--headless --frames 1");
  EXPECT_EQ(play.code, 2);
  EXPECT_EQ(play.err, o.err);
}

// The names that code and assets share are part of --check-assets: a misspelt tag is one line
// and exit 2.
TEST_F(AssetCheckTest, CheckAssetsNamesAMisspeltTag) {
  std::string player = slurp(kShippedAssets / "templates/player.json");
  const std::string tag = R"("tag": "Player")";
  size_t at = player.find(tag);
  ASSERT_NE(at, std::string::npos);
  player.replace(at, tag.size(), R"("tag": "Playr")");
  Outcome o = run(assets_with("templates/player.json", player), "--check-assets");
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.err, "templates/player.json: Player: tag \"Playr\" is not in common/tags.hpp\n");
  EXPECT_EQ(o.out, "");
}

// What the start-up check reaches: the level a start object names, the room scenes, and what
// they place; a broken scene that nothing reaches is left alone.
TEST_F(AssetCheckTest, ReachesTheLevelTheRoomsAndWhatTheyPlace) {
  fs::path root = dir_ / "walk";
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "templates");
  auto write = [&](const std::string& file, const std::string& text) { std::ofstream(root / file) << text; };
  write("scenes/First.json",
        R"({"objects": [{"name": "S", "components": [{"type": "SceneChanger", "scene_name": "Lvl"}]}]})");
  write("scenes/Lvl.json", R"({"objects": [{"template": "good"}]})");
  write("templates/good.json", R"({"object": {"name": "G"}})");
  write("scenes/unused.json", R"({"objects": [{"bogus": 1}]})");
  struct Case {
    const char* file;
    const char* text;
    const char* message;  // "" = the check passes
  };
  const Case cases[] = {
      {"scenes/Lvl.json", R"({"objects": [{"template": "good"}, {"name": "L", "colour": 1}]})",
       "scenes/Lvl.json: L: unknown key \"colour\""},
      {"templates/good.json", R"({"object": {"name": "G", "layer": "Nowhere"}})",
       "scenes/Lvl.json: good: template: templates/good.json: G: unknown layer \"Nowhere\""},
      {"scenes/caveEnd.json", R"({"objects": [{"name": "R", "components": [{"type": "Room", "Height": 0}]}]})",
       "scenes/caveEnd.json: R: Room.Height: value 0 is outside 1 to 1000"},
      {"scenes/caveStart.json", R"({"objects": []})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string before;
    if (fs::exists(root / c.file)) before = slurp(root / c.file);
    write(c.file, c.text);
    gc::World world;
    world.assets().set_roots({root});
    std::string message;
    try {
      app::check_assets(world, "First");
    } catch (const gc::LoadError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
    if (before.empty())
      fs::remove(root / c.file);
    else
      write(c.file, before);
  }
}

}  // namespace
