// The name tables of src/common/ against the game's assets: every tag a file sets, every scene
// a value names and every sound the code plays is in its table and where the table promises,
// and every animation name the code uses is declared by a controller the assets play.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "../support/temp_folder.hpp"
#include "app/asset_check.hpp"
#include "app/name_check.hpp"
#include "common/anims.hpp"
#include "common/scenes.hpp"
#include "platform/anim/anim_library.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/world.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceTree = fs::path(GATECRAWL_TEST_DIR).parent_path();
const fs::path kShippedAssets = kSourceTree / "assets";

std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The asset names ("ui/hud") of the .json files under <root>/<folder>.
std::vector<std::string> asset_names(const fs::path& root, const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder))
    if (entry.path().extension() == ".json")
      names.push_back(entry.path().lexically_relative(root / folder).replace_extension().generic_string());
  return names;
}

// What --check-assets says about an asset root, names included: "" when it passes.
std::string check_message(const fs::path& root) {
  gc::World world;
  world.assets().set_roots({root});
  try {
    app::NameCheck names(world.assets());
    app::check_assets(world, scenes::Boot, &names);
    names.finish();
  } catch (const gc::LoadError& e) {
    return e.what();
  }
  return "";
}

// A world on the shipped assets with every service a file needs to be prepared.
class ShippedAssets : public ::testing::Test {
 protected:
  ShippedAssets() {
    world_.assets().set_roots({kShippedAssets});
    app::check_assets(world_, scenes::Boot);
  }
  // Every scene and template file, reached from the first scene or not.
  std::vector<const gc::Blueprint*> every_file() {
    std::vector<const gc::Blueprint*> files;
    for (const std::string& name : asset_names(kShippedAssets, "scenes")) files.push_back(&world_.assets().scene(name));
    for (const std::string& name : asset_names(kShippedAssets, "templates"))
      files.push_back(&world_.assets().template_blueprint(name));
    return files;
  }
  gc::World world_;
};

TEST_F(ShippedAssets, EveryFileMatchesTheTables) {
  EXPECT_EQ(check_message(kShippedAssets), "");
  // Files that the first scene does not reach are held to the same tables.
  app::NameCheck names(world_.assets());
  for (const gc::Blueprint* file : every_file()) {
    try {
      names.file(*file);
    } catch (const gc::LoadError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// Each broken copy of the assets fails the check with one line naming the file and the name.
TEST(NameCheck, NamesTheFileAndTheName) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;  // nullptr: the file is removed
    const char* message;
  };
  const Case cases[] = {
      {"templates/player.json", R"("tag": "Player")", R"("tag": "Playr")",
       R"(templates/player.json: Player: tag "Playr" is not in common/tags.hpp)"},
      {"templates/sound_registry.json", R"({"name": "pick_item", )", R"({"name": "pick_itm", )",
       R"(templates/sound_registry.json: AudioManager: AudioManager.sounds: no sound "pick_item", which the code plays)"},
      {"templates/sound_registry.json", R"("sounds": [)",
       R"("sounds": [{"name": "twice", "clip": "potion"}, {"name": "twice", "clip": "potion"}, )",
       R"(templates/sound_registry.json: AudioManager: AudioManager.sounds[1]: "twice" again (only the first one is ever played))"},
      {"templates/sound_registry.json", R"("sounds": [)", R"("sounds": [{"name": "silent", "clip": null}, )",
       R"(templates/sound_registry.json: AudioManager: AudioManager.sounds[0]: "silent" has no clip)"},
      {"scenes/LevelStart.json", R"("scene_name": "Level")", R"("scene_name": "gallery")",
       R"(scenes/LevelStart.json: ChapterOneGate: SceneChanger.scene_name: the scene "gallery" is not in common/scenes.hpp)"},
      {"scenes/roomEnd.json", "", nullptr,
       R"(scenes/roomEnd.json: (file): missing, and the world "room" needs a room of the kind "End")"},
  };
  test_support::TempFolder dir("gatecrawl_name_check");
  const fs::path root = dir / "assets";
  fs::copy(kShippedAssets, root, fs::copy_options::recursive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const fs::path file = root / c.file;
    const std::string before = slurp(file);
    if (c.to) {
      std::string text = before;
      size_t at = text.find(c.from);
      ASSERT_NE(at, std::string::npos) << c.file << " no longer holds " << c.from;
      text.replace(at, std::string(c.from).size(), c.to);
      std::ofstream(file) << text;
    } else {
      fs::remove(file);
    }
    EXPECT_EQ(check_message(root), c.message);
    std::ofstream(file) << before;
  }
  EXPECT_EQ(check_message(root), "");  // every copy was put back
}

// The names code uses through anim_params:: and anim_states:: in src/, each with the first
// file that uses it. The tables themselves are not uses.
std::map<std::string, std::string> animation_names_in_code() {
  // A plain scan rather than std::regex, whose inlined state trips g++ 12's uninitialised-use
  // warning under the sanitizer build.
  auto is_name_char = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::map<std::string, std::string> uses;
  for (const auto& entry : fs::recursive_directory_iterator(kSourceTree / "src")) {
    const fs::path& path = entry.path();
    if ((path.extension() != ".cpp" && path.extension() != ".hpp") || path.parent_path().filename() == "common")
      continue;
    const std::string text = slurp(path);
    for (const std::string table : {"anim_params::", "anim_states::"}) {
      for (size_t at = text.find(table); at != std::string::npos; at = text.find(table, at + 1)) {
        if (at > 0 && is_name_char(text[at - 1])) continue;  // part of a longer name
        size_t end = at + table.size();
        while (end < text.size() && is_name_char(text[end])) ++end;
        const std::string name = text.substr(at + table.size(), end - at - table.size());
        if (!name.empty() && name != "all") uses.emplace(table + name, path.lexically_relative(kSourceTree));
      }
    }
  }
  return uses;
}

// The rule: a parameter or state that the code sets or plays must be declared by a controller
// that some Animator in the assets plays, or the call only logs a warning at run time. A name
// the tables list ahead of its controller (from the shared list of the game's animation
// names) may wait, but only until code uses it.
TEST_F(ShippedAssets, AnimationNamesTheCodeUsesAreDeclaredByAPlayedController) {
  std::set<std::string> declared, controllers;
  auto& library = world_.service<gc::AnimLibrary>();
  const gc::ComponentType* animator = &gc::ComponentRegistry::instance().of<gc::Animator>();
  std::function<void(const gc::BlueprintNode&)> visit = [&](const gc::BlueprintNode& node) {
    for (const gc::BlueprintComponent& c : node.components)
      for (const auto& [field, value] : c.values)
        if (c.type == animator && field->name == "controller" && value.is_string()) {
          const gc::AnimController& controller = library.get(world_, value.get<std::string>());
          controllers.insert(controller.name);
          for (const gc::AnimParameter& p : controller.parameters) declared.insert("anim_params::" + p.name);
          for (const gc::AnimState& s : controller.states) declared.insert("anim_states::" + s.name);
        }
    for (const gc::BlueprintNode& child : node.children) visit(child);
  };
  for (const gc::Blueprint* file : every_file())
    for (const gc::BlueprintNode& root : file->roots) visit(root);

  const std::map<std::string, std::string> uses = animation_names_in_code();
  EXPECT_TRUE(uses.count("anim_params::isOpened")) << "the scan of src/ found no use of the curtain's parameter";
  std::string played;
  for (const std::string& name : controllers) played += " " + name;
  for (const auto& [name, file] : uses)
    EXPECT_TRUE(declared.count(name)) << file << " uses " << name << ", which no played controller (" << played
                                      << " ) declares";
}

}  // namespace
