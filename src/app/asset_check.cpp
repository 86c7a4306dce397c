#include "app/asset_check.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/name_check.hpp"
#include "common/scenes.hpp"
#include "platform/anim/anim_library.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material.hpp"
#include "platform/render/sprite_library.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

// The names of the .json files under <root>/<folder> of every root ("enemies/guard"), each once
// (an earlier root wins, as it does when the game looks a name up), sorted.
std::vector<std::string> names_in(const gc::AssetStore& store, const std::string& folder) {
  std::set<std::string> names;
  for (const fs::path& root : store.roots()) {
    fs::path dir = root / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() != ".json" || it->is_directory()) continue;
      std::string name = it->path().lexically_relative(dir).replace_extension().generic_string();
      if (!gc::AssetStore::is_safe_name(name))
        throw gc::LoadError(folder + "/" + it->path().lexically_relative(dir).generic_string() +
                            ": (file): not a valid asset name (letters, digits, _ - . and spaces)");
      names.insert(name);
    }
  }
  return {names.begin(), names.end()};
}

// Sprite names in animation keys are only text to the parser; here they meet the sprites.
void check_anim_sprites(const gc::AnimController& controller, const gc::SpriteLibrary& sprites) {
  for (const gc::AnimState& state : controller.states)
    for (size_t t = 0; t < state.tracks.size(); ++t) {
      const gc::AnimTrack& track = state.tracks[t];
      if (track.property != gc::AnimProperty::sprite) continue;
      for (const gc::AnimKey& key : track.keys)
        if (!key.text.empty() && !sprites.try_get(key.text))
          throw gc::LoadError(controller.source + ": states." + state.name + ".tracks[" + std::to_string(t) +
                              "]: no sprite \"" + key.text + "\"");
    }
}

// Walks the scenes the game can reach from its first scene: a string value that names a
// scene file (a level to load) leads to that scene, one that names a template to that
// template, and every room scene of every world is reachable once a level runs.
class SceneWalk {
 public:
  SceneWalk(gc::AssetStore& store, NameCheck* names) : store_(store), names_(names) {}

  void scene(const std::string& name) {
    if (!scenes_.insert(name).second) return;
    walk(store_.scene(name));
  }
  size_t files() const { return scenes_.size() + templates_.size(); }

 private:
  void walk(const gc::Blueprint& blueprint) {
    if (names_) names_->file(blueprint);
    for (const gc::BlueprintNode& node : blueprint.roots) walk(node);
  }
  void walk(const gc::BlueprintNode& node) {
    if (node.placed) template_named(node.placed->name);
    for (const gc::BlueprintComponent& component : node.components)
      for (const auto& [field, value] : component.values) names_in(value);
    for (const gc::BlueprintNode& child : node.children) walk(child);
  }
  void template_named(const std::string& name) {
    if (!templates_.insert(name).second) return;
    walk(store_.template_blueprint(name));
  }
  // Values were checked when their file was prepared, so nesting here is bounded.
  void names_in(const gc::json& value) {
    if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      if (!gc::AssetStore::is_safe_name(text)) return;
      if (store_.has_scene(text)) scene(text);
      if (store_.find("templates", text, ".json")) template_named(text);
    } else if (value.is_structured()) {
      for (const auto& item : value) names_in(item);
    }
  }

  gc::AssetStore& store_;
  NameCheck* names_;
  std::set<std::string> scenes_, templates_;
};

}  // namespace

AssetCheckCount check_assets(gc::World& world, const std::string& first_scene, NameCheck* names) {
  gc::AssetStore& store = world.assets();
  size_t files = 0;
  store.ensure_project();

  // Sprites first: scenes, materials and animations name them.
  gc::SpriteLibrary& sprites = world.service<gc::SpriteLibrary>();
  sprites.load(store.roots());

  // Code asks for materials, animations and sounds by name: every file is reachable.
  gc::MaterialLibrary& materials = world.service<gc::MaterialLibrary>();
  materials.set_world(&world);
  for (const std::string& name : names_in(store, "materials")) {
    materials.find(name);
    ++files;
  }
  gc::AnimLibrary& anims = world.service<gc::AnimLibrary>();
  for (const std::string& name : names_in(store, "anims")) {
    if (const gc::AnimController* controller = anims.find(world, name)) check_anim_sprites(*controller, sprites);
    ++files;
  }
  gc::ClipLibrary& clips = world.service<gc::ClipLibrary>();
  clips.set_store(&store);
  for (const std::string& name : clips.names_on_disk()) {
    clips.get(name);
    ++files;
  }

  // Preparing a scene or template checks every value and every name it refers to.
  SceneWalk walk(store, names);
  walk.scene(first_scene);
  for (const std::string& name : names_in(store, "scenes"))
    for (std::string_view kind : room_kinds::all)
      if (name.size() > kind.size() && name.ends_with(kind)) walk.scene(name);
  return {files + walk.files(), sprites.sheets().size()};
}

int run_asset_check(const std::string& first_scene) {
  try {
    gc::World world;
    NameCheck names(world.assets());
    AssetCheckCount checked = check_assets(world, first_scene, &names);
    names.finish();
    std::printf("gatecrawl: %zu asset files and %zu sprites are good\n", checked.files, checked.sprites);
    return 0;
  } catch (const gc::LoadError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}

}  // namespace app
