/*
 * Finds animation controllers by name, parses each from its file at most once on success, and
 * hands out pointers into a shared map. The lookup in find does the work: get turns its nullptr
 * into a LoadError, load_all runs it over every file at start, and the field codec resolves a
 * scene's name through get.
 */
#include "platform/anim/anim_library.hpp"

#include <filesystem>

#include "platform/core/world.hpp"

namespace gc {

const AnimController* AnimLibrary::find(World& world, const std::string& name) {
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second.get();
  // Tested after the map, so a controller added from code is found whatever its name.
  if (!AssetStore::is_safe_name(name)) return nullptr;
  auto path = world.assets().find("anims", name, ".json");
  if (!path) return nullptr;
  const json& doc = world.assets().json_file(*path);
  auto parsed =
      std::make_shared<const AnimController>(AnimController::parse(doc, name, world.assets().relative(*path)));
  // Stored only once parsing has succeeded; a malformed file throws above and leaves no entry
  // behind.
  return controllers_.emplace(name, std::move(parsed)).first->second.get();
}

const AnimController& AnimLibrary::get(World& world, const std::string& name) {
  if (const AnimController* c = find(world, name)) return *c;
  throw LoadError("no animation controller named \"" + name + "\" in anims/");
}

const AnimController& AnimLibrary::add(AnimController controller) {
  // Copied before the move below takes the controller's contents.
  std::string name = controller.name;
  auto shared = std::make_shared<const AnimController>(std::move(controller));
  // Animators may still play the one replaced: it stays alive with the library.
  if (auto it = controllers_.find(name); it != controllers_.end()) retired_.push_back(it->second);
  controllers_[name] = shared;
  return *shared;
}

void AnimLibrary::load_all(World& world) {
  namespace fs = std::filesystem;
  for (const auto& root : world.assets().roots()) {
    fs::path dir = root / "anims";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (fs::recursive_directory_iterator it(dir, ec), end; it != end; it.increment(ec)) {
      if (ec || !it->is_regular_file() || it->path().extension() != ".json") continue;
      // The path below anims/ without its extension is the name: anims/enemies/bat.json gives
      // "enemies/bat".
      std::string name = fs::relative(it->path(), dir).replace_extension().generic_string();
      find(world, name);
    }
  }
}

void install_animation(World& world) { world.service<AnimLibrary>().load_all(world); }

void FieldCodec<AnimControllerRef>::read(AnimControllerRef& v, const json& j, FieldContext& ctx) {
  v = {};
  if (j.is_null()) return;
  if (!j.is_string()) throw_type_error("an animation controller name", j);
  v.name = j.get<std::string>();
  if (v.name.empty()) return;
  if (!ctx.world) throw LoadError("animation controller references need a world");
  v.controller = &ctx.world->service<AnimLibrary>().get(*ctx.world, v.name);
}

}  // namespace gc
