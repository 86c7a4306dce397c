#include "app/name_check.hpp"

#include <algorithm>
#include <string_view>

#include "audio/AudioManager.hpp"
#include "common/scenes.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "platform/core/asset_store.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/component_registry.hpp"

namespace app {
namespace {

template <size_t N>
bool listed(const std::array<std::string_view, N>& table, const std::string& name) {
  return std::find(table.begin(), table.end(), name) != table.end();
}

std::string in_quotes(std::string_view name) { return "\"" + std::string(name) + "\""; }

// A room scene is a world's name followed by a room kind.
bool is_room_scene(const std::string& name) {
  for (std::string_view world : room_worlds::all)
    for (std::string_view kind : room_kinds::all)
      if (name.size() == world.size() + kind.size() && name.starts_with(world) && name.ends_with(kind)) return true;
  return false;
}

// A string value that names a scene file is a scene name (a level to load): it has to be one
// of the game's scenes, so the scene table lists every scene the game can go to.
void check_scene_names(const gc::AssetStore& store, const gc::json& value, const std::string& where) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (gc::AssetStore::is_safe_name(text) && store.has_scene(text) && !listed(scenes::all, text) &&
        !is_room_scene(text))
      throw gc::LoadError(where + ": the scene " + in_quotes(text) + " is not in common/scenes.hpp");
  } else if (value.is_structured()) {
    for (const auto& item : value) check_scene_names(store, item, where);
  }
}

}  // namespace

void NameCheck::file(const gc::Blueprint& blueprint) {
  for (const gc::BlueprintNode& root : blueprint.roots) node(blueprint, root);
}

void NameCheck::node(const gc::Blueprint& file, const gc::BlueprintNode& object) {
  const std::string where = file.file + ": " + object.path;
  if (object.has_tag && !listed(tags::all, object.tag))
    throw gc::LoadError(where + ": tag " + in_quotes(object.tag) + " is not in common/tags.hpp");
  for (const gc::BlueprintComponent& c : object.components) component(where, c, object.placed != nullptr);
  for (const gc::BlueprintNode& child : object.children) node(file, child);
}

void NameCheck::component(const std::string& where, const gc::BlueprintComponent& component, bool placed) {
  const std::string& type = component.type->name;
  for (const auto& [field, value] : component.values)
    check_scene_names(store_, value, where + ": " + type + "." + field->name);
  if (component.type == &gc::ComponentRegistry::instance().of<AudioManager>()) registry(where, component, placed);
}

// The sound registry: the code plays the first record of a name, so a second one is dead,
// and a record without a clip plays nothing. A placed registry that keeps its template's table
// is checked in the template.
void NameCheck::registry(const std::string& where, const gc::BlueprintComponent& component, bool placed) {
  const std::string& type = component.type->name;
  const gc::FieldInfo* sounds_field = component.type->find_field("sounds");
  auto sounds = std::find_if(component.values.begin(), component.values.end(),
                             [&](const auto& entry) { return entry.first == sounds_field; });
  if (placed && sounds == component.values.end()) return;
  Registry table{where + ": " + type + ".sounds", {}};
  if (sounds != component.values.end()) {
    const gc::json& value = sounds->second;
    for (size_t i = 0; i < value.size(); ++i) {
      const gc::json& record = value[i];
      const std::string at = table.where + "[" + std::to_string(i) + "]";
      std::string name = record.value("name", std::string());
      if (!table.names.insert(name).second)
        throw gc::LoadError(at + ": " + in_quotes(name) + " again (only the first one is ever played)");
      const gc::json clip = record.value("clip", gc::json());
      if (!clip.is_string() || clip.get_ref<const std::string&>().empty())
        throw gc::LoadError(at + ": " + in_quotes(name) + " has no clip");
    }
  }
  registries_.push_back(std::move(table));
}

void NameCheck::finish() const {
  for (const Registry& table : registries_)
    for (std::string_view name : sounds::all)
      if (!table.names.count(std::string(name)))
        throw gc::LoadError(table.where + ": no sound " + in_quotes(name) + ", which the code plays");
  for (std::string_view name : scenes::all)
    if (!store_.has_scene(std::string(name)))
      throw gc::LoadError("scenes/" + std::string(name) + ".json: (file): missing, and the code loads the scene " +
                          in_quotes(name));
  for (std::string_view world : room_worlds::all)
    for (std::string_view kind : room_kinds::all) {
      const std::string scene = std::string(world) + std::string(kind);
      if (!store_.has_scene(scene))
        throw gc::LoadError("scenes/" + scene + ".json: (file): missing, and the world " + in_quotes(world) +
                            " needs a room of the kind " + in_quotes(kind));
    }
}

}  // namespace app
