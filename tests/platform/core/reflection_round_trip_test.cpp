// The reflection list is the one description of a component's fields: what the dump writes,
// the scene reader must read back to the same values, for every registered component: with
// its defaults, with every number and flag of them changed, and with the values the game's
// own scenes and templates give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "../../support/temp_folder.hpp"
#include "platform/core/engine.hpp"

namespace gc {
namespace {

const std::filesystem::path kGameAssets = GATECRAWL_SOURCE_ASSETS;

// A scene file lists at most this many components an object (the loader's limit). The
// sound registry's creation hook adds a channel per sound past it; the channels beyond are
// neither written nor compared (the hook adds them again when the file is read).
constexpr size_t kFileComponents = 64;

// The components of the object of that name in a dump.
json dumped_components(const json& dump, const std::string& object) {
  for (const json& o : dump["objects"])
    if (o["name"] == object) return o["components"];
  ADD_FAILURE() << "no " << object << " in the dump";
  return json::array();
}

void write_json(const std::filesystem::path& file, const json& content) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << content.dump(1);
}

// The type alone on an object: its defaults and whatever its creation hook sets (the hook
// may add components beside it). Each world is gone before the next is built, so that a
// component that keeps its first instance (a registry that gives way to an earlier one)
// meets no copy from another world.
json dump_alone(const std::string& type, const std::filesystem::path& root) {
  World world;
  world.assets().set_roots({root, kGameAssets});
  world.create_object("Holder")->add_component(type);
  return dumped_components(world.dump(), "Holder");
}

// Dumped components as a scene file lists them.
json as_file_components(const json& components) {
  json listed = json::array();
  for (const json& c : components) {
    if (listed.size() == kFileComponents) break;
    json values = c["fields"];
    values["type"] = c["type"];
    values["enabled"] = c["enabled"];
    listed.push_back(values);
  }
  return listed;
}

// The dumped components written as an object of a scene file, loaded by the scene loader
// into a fresh world and dumped again. All of them are written, not only the one under
// test: a reference to a component that a creation hook added resolves only when the file
// lists that component too. The holder's id is its name: the dump names a referenced object
// by its name while a file refers by id, so a reference reads back only where the two agree
// (in the game's files a referenced object's id and name are both given by hand).
json reread(const json& components, const test_support::TempFolder& folder) {
  json holder = {{"id", "Holder"}, {"name", "Holder"}, {"components", as_file_components(components)}};
  write_json(folder / "scenes/round_trip.json", {{"objects", json::array({holder})}});
  World world;
  world.assets().set_roots({folder.path(), kGameAssets});
  world.load_scene_now("round_trip");
  return dumped_components(world.dump(), "Holder");
}

// The file's components come first on a built object; creation hooks run again after them
// and may add more, which the comparison leaves out.
size_t expect_same_components(const json& read, const json& written) {
  const size_t listed = std::min(written.size(), kFileComponents);
  EXPECT_GE(read.size(), listed);
  size_t fields = 0;
  for (size_t i = 0; i < listed && i < read.size(); ++i) {
    EXPECT_EQ(read[i], written[i]);
    fields += written[i]["fields"].size();
  }
  return fields;
}

TEST(ReflectionRoundTrip, EveryRegisteredComponentReadsBackWhatTheDumpWrote) {
  test_support::TempFolder folder("gatecrawl_round_trip");
  const std::vector<std::string> types = ComponentRegistry::instance().names();
  ASSERT_GT(types.size(), 40u);  // the engine's and the game's, not just this binary's tests
  size_t fields_checked = 0;
  for (const std::string& type : types) {
    SCOPED_TRACE(type);
    const json written = dump_alone(type, folder.path());
    ASSERT_FALSE(written.empty());
    json read;
    try {
      read = reread(written, folder);
    } catch (const LoadError& e) {
      ADD_FAILURE() << "the dump does not read back: " << e.what();
      continue;
    }
    fields_checked += expect_same_components(read, written);
  }
  EXPECT_GT(fields_checked, 300u);
}

// Every plain value of a dump changed, each by a different step: booleans flipped, numbers
// raised by a little (inside any sane range), a real one to the nearest single-precision
// number, as the fields hold them. Names and references stay, as another name would have
// to be an asset or an object.
json changed_values(const json& v, int& step) {
  if (v.is_boolean()) return !v.get<bool>();
  if (v.is_number_integer()) return v.get<long long>() + (++step % 3) + 1;
  if (v.is_number()) return static_cast<double>(static_cast<float>(v.get<double>() + 0.25 * ((++step % 3) + 1)));
  if (!v.is_structured()) return v;
  json out = v;
  for (auto& item : out) item = changed_values(item, step);
  return out;
}

// A component's values read as the loader reads them (checked against a throwaway instance
// when the file is prepared, then applied to the built one) but without creation hooks, so
// that what the file says is what the dump must say. Hence no references either: there
// are no objects to refer to.
json read_without_hooks(const std::string& type, json values, const test_support::TempFolder& folder) {
  values["type"] = type;
  json holder = {{"name", "Holder"}, {"components", json::array({values})}};
  write_json(folder / "scenes/changed.json", {{"objects", json::array({holder})}});
  World world;
  world.assets().set_roots({folder.path(), kGameAssets});
  const BlueprintComponent& prepared = world.assets().scene("changed").roots.front().components.front();
  std::unique_ptr<Component> component = prepared.type->create();
  std::unordered_map<std::string, GameObject*> no_ids;
  FieldContext ctx;
  ctx.world = &world;
  ctx.objects_by_id = &no_ids;
  for (const auto& [field, value] : prepared.values) field->read(component.get(), value, ctx);
  return write_fields(component.get(), prepared.type->fields);
}

// Defaults alone would let a field that is never read, or read into the wrong member, pass
// where its default happens to survive: every number and flag changed must come back as
// changed.
TEST(ReflectionRoundTrip, ChangedValuesReadBackAsTheFileSaidThem) {
  test_support::TempFolder folder("gatecrawl_round_trip");
  size_t changed = 0;
  for (const std::string& type : ComponentRegistry::instance().names()) {
    SCOPED_TRACE(type);
    const ComponentType& record = *ComponentRegistry::instance().find(type);
    const json defaults = write_fields(record.create().get(), record.fields);  // no hook ran
    int step = 0;
    const json values = changed_values(defaults, step);
    try {
      EXPECT_EQ(read_without_hooks(type, values, folder), values);
    } catch (const LoadError& e) {
      ADD_FAILURE() << "changed values are refused: " << e.what();
    }
    changed += static_cast<size_t>(step);
  }
  EXPECT_GT(changed, 150u);
}

// The names of the .json files under the game's assets/<folder> ("ui/hud").
std::vector<std::string> game_files(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kGameAssets / folder))
    if (entry.path().extension() == ".json")
      names.push_back(entry.path().lexically_relative(kGameAssets / folder).replace_extension().generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

// A dumped object's key: its path and, for namesakes under one parent, which of them it is.
std::vector<std::string> object_keys(const json& objects) {
  std::map<std::string, int> seen;
  std::vector<std::string> keys;
  for (const json& o : objects) {
    const std::string path = o["path"];
    keys.push_back(path + "#" + std::to_string(seen[path]++));
  }
  return keys;
}

// A whole dump as one scene file, each object under its parent: the latest object with the
// parent's path so far (a dump lists parents before their children). An object's id is its
// name, given to the first object of each name only (ids are unique in a file); a reference
// to a later namesake then reads back as the first one, which the dump names the same.
json as_scene_file(const json& objects) {
  std::vector<std::unique_ptr<json>> nodes;
  std::vector<json*> parents;  // of each node; nullptr at the top
  std::map<std::string, json*> by_path;
  std::set<std::string> ids;
  for (const json& o : objects) {
    auto node = std::make_unique<json>(json{{"name", o["name"]},
                                            {"tag", o["tag"]},
                                            {"layer", o["layer"]},
                                            {"active", o["active"]},
                                            {"components", as_file_components(o["components"])},
                                            {"children", json::array()}});
    if (ids.insert(o["name"].get<std::string>()).second) (*node)["id"] = o["name"];
    const std::string path = o["path"];
    const size_t slash = path.rfind('/');
    auto parent = slash == std::string::npos ? by_path.end() : by_path.find(path.substr(0, slash));
    parents.push_back(parent == by_path.end() ? nullptr : parent->second);
    by_path[path] = node.get();
    nodes.push_back(std::move(node));
  }
  // Into their parents last first, so that each node holds its own children when it moves.
  json roots = json::array();
  for (size_t i = nodes.size(); i-- > 0;) {
    json& siblings = parents[i] ? (*parents[i])["children"] : roots;
    siblings.insert(siblings.begin(), std::move(*nodes[i]));
  }
  return {{"objects", roots}};
}

// The same with the values the game's own scenes and templates give: each file is built,
// dumped, the dump written as a scene file, loaded into a fresh world and dumped again.
TEST(ReflectionRoundTrip, TheGamesFilesReadBackWhatTheirDumpWrote) {
  test_support::TempFolder folder("gatecrawl_round_trip");
  struct File {
    std::string name;
    bool is_template;
  };
  std::vector<File> files;
  for (const std::string& name : game_files("scenes")) files.push_back({name, false});
  for (const std::string& name : game_files("templates")) files.push_back({name, true});
  ASSERT_GT(files.size(), 20u);
  std::set<std::string> types_seen;
  for (const File& file : files) {
    SCOPED_TRACE(file.name);
    json written;
    {
      World world;
      world.assets().set_roots({kGameAssets});
      if (file.is_template)
        world.instantiate(file.name, {0, 0, 0});
      else
        world.load_scene_now(file.name);
      written = world.dump()["objects"];
    }
    write_json(folder / "scenes/round_trip.json", as_scene_file(written));
    World world;
    world.assets().set_roots({folder.path(), kGameAssets});
    try {
      world.load_scene_now("round_trip");
    } catch (const LoadError& e) {
      ADD_FAILURE() << "the dump does not read back: " << e.what();
      continue;
    }
    const json read = world.dump()["objects"];
    std::map<std::string, const json*> read_by_key;
    const std::vector<std::string> read_keys = object_keys(read);
    for (size_t i = 0; i < read.size(); ++i) read_by_key[read_keys[i]] = &read[i];
    const std::vector<std::string> written_keys = object_keys(written);
    for (size_t i = 0; i < written.size(); ++i) {
      SCOPED_TRACE(written_keys[i]);
      auto it = read_by_key.find(written_keys[i]);
      if (it == read_by_key.end()) {
        ADD_FAILURE() << "not read back";
        continue;
      }
      expect_same_components((*it->second)["components"], written[i]["components"]);
      for (const json& c : written[i]["components"]) types_seen.insert(c["type"]);
    }
  }
  EXPECT_GT(types_seen.size(), 30u);
}

}  // namespace
}  // namespace gc
