/*
 * Finds assets by name in a list of root folders, parses their JSON and builds checked blueprints
 * for scenes and templates. set_roots() comes first: it drops both caches and reads the layer
 * names, which later node building looks up in the world. prepare() then serves a request from its
 * cache or takes the file through find(), json_file() and a Preparer, which collects ids before it
 * builds nodes. Placed templates call prepare() again, and preparing_ records the chain so that a
 * cycle is caught.
 */
#include "platform/core/assets.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_set>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace gc {
namespace fs = std::filesystem;

// Holds on to the world by reference, so the world must live longer than the store.
AssetStore::AssetStore(World& world) : world_(world) {}

fs::path AssetStore::default_root() {
  // An empty variable is treated like a missing one and the search goes on.
  if (const char* env = std::getenv("GATECRAWL_ASSETS"); env && *env) return env;
  // Found from where the program lies, never from a path fixed at build time, so an
  // installed or unpacked copy runs from any folder.
  fs::path program_dir;
  // The string belongs to the caller and is freed once copied into program_dir. On null, the link
  // in /proc is read instead.
  if (char* base = SDL_GetBasePath()) {
    program_dir = base;
    SDL_free(base);
  }
  std::error_code ec;
  if (program_dir.empty()) program_dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (program_dir.empty()) return {};
  program_dir = program_dir.lexically_normal();
  // Turns "/opt/g/bin/" into "/opt/g/bin", so that the parent below is "/opt/g" and the installed
  // place becomes /opt/g/share/gatecrawl/assets.
  if (!program_dir.has_filename()) program_dir = program_dir.parent_path();  // SDL ends it with '/'

  auto holds_assets = [&](const fs::path& dir) { return fs::is_directory(dir / "scenes", ec); };
  // Installed: <prefix>/bin/gatecrawl with <prefix>/share/gatecrawl/assets.
  const fs::path installed = program_dir.parent_path() / "share" / "gatecrawl" / "assets";
  if (holds_assets(installed)) return installed;
  // Unpacked or built: assets/ beside the program or in a folder above it (build/ in a checkout).
  for (fs::path dir = program_dir; !dir.empty(); dir = dir.parent_path()) {
    if (holds_assets(dir / "assets")) return dir / "assets";
    // Stops at the file system's root, which is its own parent; without this the climb would stay
    // there forever.
    if (dir == dir.root_path() || dir.parent_path() == dir) break;
  }
  return installed;  // not there either: messages then name the place an install would use
}

void AssetStore::set_roots(std::vector<fs::path> roots) {
  // The new roots must be in place before the project is read, because json_file() names files in
  // its errors through relative(). If the project file turns out bad, the new roots stay set
  // although this throws.
  roots_ = std::move(roots);
  blueprints_.clear();
  json_cache_.clear();
  // Layer names come from the project file of the first root that has one.
  for (const auto& root : roots_) {
    fs::path project = root / "project.json";
    if (!fs::exists(project)) continue;
    try {
      const json& p = json_file(project);
      // A project file without a "layers" array leaves the world's layer names alone.
      if (p.contains("layers") && p["layers"].is_array()) {
        std::vector<std::string> names;
        // A non-string entry makes get() throw. The handler below turns that into a LoadError, and
        // the names gathered so far are dropped.
        for (const auto& l : p["layers"]) names.push_back(l.get<std::string>());
        world_.set_layer_names(names);
      }
    } catch (const std::exception& e) {
      throw LoadError(std::string("project.json: ") + e.what());
    }
    // The first project file found ends the search, even if it holds no layers; layers of several
    // roots are not merged.
    break;
  }
}

bool AssetStore::is_safe_name(const std::string& name) {
  if (name.empty() || name.size() > 200) return false;
  std::stringstream parts(name);
  std::string part;
  size_t count = 0;
  // Empty parts come from a leading or doubled slash. A trailing slash gives no extra part, so
  // "a/" is caught only by the test on the last character.
  while (std::getline(parts, part, '/')) {
    ++count;
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                c == '-' || c == '.' || c == ' ';
      if (!ok) return false;
    }
  }
  return count > 0 && name.back() != '/';
}

std::optional<fs::path> AssetStore::find(const std::string& folder, const std::string& name,
                                         const std::string& extension) const {
  if (!is_safe_name(name)) return std::nullopt;
  for (const auto& root : roots_) {
    fs::path candidate = root / folder / (name + extension);
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    // A symbolic link must not lead out of the asset root.
    fs::path real = fs::weakly_canonical(candidate, ec);
    fs::path real_root = fs::weakly_canonical(root, ec);
    // Walks both real paths part by part. r reaches the end of the root only if each of its parts
    // matches: for "/g/assets" and "/g/assets/scenes/a.json" it does, for "/g/assets2/a.json" it
    // stops at "assets".
    auto [r, c] = std::mismatch(real_root.begin(), real_root.end(), real.begin(), real.end());
    // A file that leads out of this root is passed over, and the next root may still supply the
    // name.
    if (r != real_root.end()) continue;
    return candidate;
  }
  return std::nullopt;
}

std::string AssetStore::relative(const fs::path& path) const {
  for (const auto& root : roots_) {
    std::error_code ec;
    // fs::relative resolves links before comparing, so the name shown is that of the real file. A
    // path under no root falls back to its bare file name.
    fs::path rel = fs::relative(path, root, ec);
    if (!ec && !rel.empty() && *rel.begin() != "..") return rel.generic_string();
  }
  return path.filename().generic_string();
}

const json& AssetStore::json_file(const fs::path& path) {
  std::string key = path.generic_string();
  auto it = json_cache_.find(key);
  // The reference stays valid while other files are loaded, because map entries do not move; it
  // ends when set_roots() clears the cache.
  if (it != json_cache_.end()) return *it->second;
  std::ifstream in(path);
  if (!in) throw LoadError(relative(path) + ": cannot be read");
  auto parsed = std::make_unique<json>();
  try {
    *parsed = json::parse(in);
  } catch (const json::parse_error& e) {
    // nlohmann's message carries the line and column.
    std::string what = e.what();
    auto pos = what.find("parse error");
    throw LoadError(relative(path) + ": bad JSON: " + (pos == std::string::npos ? what : what.substr(pos)));
  }
  return *json_cache_.emplace(key, std::move(parsed)).first->second;
}

// ---- blueprint preparation ---------------------------------------------------------------

namespace {

// Builds one blueprint from one file. The ids set is filled by collect_ids() and read by
// component(), so the whole file must go through the first before node() is called. Each placed
// template has a separate Preparer, so equal ids in different files do not clash.
struct Preparer {
  AssetStore& store;
  World& world;
  Blueprint& bp;
  std::unordered_set<std::string> ids;

  [[noreturn]] void fail(const std::string& path, const std::string& reason) const {
    // An empty path stands for the file as a whole and is shown as "(file)".
    throw LoadError(bp.file + ": " + (path.empty() ? std::string("(file)") : path) + ": " + reason);
  }

  void collect_ids(const json& node, const std::string& path) {
    if (!node.is_object()) fail(path, "expected an object, got " + json_kind(node));
    if (node.contains("id")) {
      if (!node["id"].is_string()) fail(path, "id: expected a string");
      std::string id = node["id"].get<std::string>();
      // Duplicates are refused across the whole file, whatever the nesting, because one set serves
      // all calls.
      if (!ids.insert(id).second) fail(path, "id \"" + id + "\" is used twice");
      bp.ids.push_back(id);
    }
    // A "children" value that is not an array is passed over here; node() reports it in the second
    // pass.
    if (node.contains("children") && node["children"].is_array())
      for (const auto& c : node["children"]) collect_ids(c, path + "/" + c.value("name", std::string("?")));
  }

  Vec3 vec3(const json& v, const std::string& path, const char* key) const {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) fail(path, std::string(key) + ": expected [x, y, z]");
    for (const auto& n : v)
      if (!n.is_number()) fail(path, std::string(key) + ": expected numbers");
    // Two numbers are enough, with z taken as 0: [1, 2] gives {1, 2, 0}.
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
  }

  std::string string_of(const json& node, const char* key, const std::string& path) const {
    if (!node[key].is_string()) fail(path, std::string(key) + ": expected a string, got " + json_kind(node[key]));
    return node[key].get<std::string>();
  }

  BlueprintComponent component(const json& jc, const std::string& path, const Blueprint* placed) {
    if (!jc.is_object()) fail(path, "components: expected objects");
    if (!jc.contains("type") || !jc["type"].is_string()) fail(path, "component without a \"type\"");
    std::string type_name = jc["type"].get<std::string>();
    BlueprintComponent bc;
    bc.type = ComponentRegistry::instance().find(type_name);
    if (!bc.type) fail(path, "unknown component \"" + type_name + "\"");
    if (placed) {
      // A template blueprint is built from one "object", so front() is its only root and is there
      // once the blueprint has been returned.
      const BlueprintNode& root = placed->roots.front();
      bool has = std::any_of(root.components.begin(), root.components.end(),
                             [&](const BlueprintComponent& c) { return c.type == bc.type; });
      // An override can change a component the template's root lists, but cannot add a new one.
      if (!has) fail(path, "template \"" + placed->name + "\" has no " + type_name + " to override");
      // Unless said otherwise an override keeps the template's enabled flag.
      for (const auto& c : root.components)
        if (c.type == bc.type) { bc.enabled = c.enabled; break; }
    }
    // A throwaway instance checks every value once, here, so instantiation cannot fail.
    std::unique_ptr<Component> probe = bc.type->create();
    FieldContext ctx;
    ctx.world = &world;
    // The set already holds the ids of the entire file, so a field may name an object that comes
    // later.
    ctx.known_ids = &ids;
    ctx.dry_run = true;
    for (const auto& [key, value] : jc.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) fail(path, type_name + ".enabled: expected a boolean");
        bc.enabled = value.get<bool>();
        continue;
      }
      const FieldInfo* field = bc.type->find_field(key);
      if (!field) fail(path, type_name + ": unknown field \"" + key + "\"");
      try {
        // Only the check matters here: the probe is thrown away, and the JSON value goes into
        // bc.values for later use.
        field->read(probe.get(), value, ctx);
      } catch (const LoadError& e) {
        fail(path, type_name + "." + key + ": " + e.what());
      }
      bc.values.emplace_back(field, value);
    }
    return bc;
  }

  int layer(const json& v, const std::string& path) const {
    if (v.is_number_integer()) return v.get<int>();
    if (!v.is_string()) fail(path, "layer: expected a layer name");
    int index = world.layer_index(v.get<std::string>());
    // layer_index() answers below zero for a name it does not know. Names come from the project
    // file, so set_roots() has to have run.
    if (index < 0) fail(path, "unknown layer \"" + v.get<std::string>() + "\"");
    return index;
  }

  BlueprintNode node(const json& j, const std::string& parent_path) {
    static const std::unordered_set<std::string> known{"id",       "name",     "tag",        "layer",
                                                       "active",   "position", "rotation",   "scale",
                                                       "components", "children", "template", "keep_alive"};
    BlueprintNode n;
    // The label is worked out before the type check below so that even a value of the wrong kind
    // gets a path in its message. A child named "Handle" under "Door" becomes "Door/Handle"; with
    // neither name nor template the label is "?".
    std::string label = j.is_object() && j.contains("name") && j["name"].is_string()
                            ? j["name"].get<std::string>()
                            : (j.is_object() && j.contains("template") && j["template"].is_string()
                                   ? j["template"].get<std::string>()
                                   : std::string("?"));
    n.path = parent_path.empty() ? label : parent_path + "/" + label;
    if (!j.is_object()) fail(n.path, "expected an object, got " + json_kind(j));
    for (const auto& [key, value] : j.items())
      if (!known.count(key)) fail(n.path, "unknown key \"" + key + "\"");
    if (j.contains("template")) {
      std::string name = string_of(j, "template", n.path);
      try {
        // Can start preparing a second file while this one is half done. The blueprint belongs to
        // the store's cache, so the pointer holds until the roots are set again.
        n.placed = &store.template_blueprint(name);
      } catch (const LoadError& e) {
        fail(n.path, std::string("template: ") + e.what());
      }
      if (j.contains("children")) fail(n.path, "a placed template cannot list children");
    }
    // No type check is needed, as collect_ids() has already refused ids that are not strings.
    if (j.contains("id")) n.id = j["id"].get<std::string>();
    // The has_ flag records that the key was present, which the value alone cannot show when it
    // equals the default.
    if (j.contains("name")) { n.name = string_of(j, "name", n.path); n.has_name = true; }
    if (j.contains("tag")) { n.tag = string_of(j, "tag", n.path); n.has_tag = true; }
    if (j.contains("layer")) { n.layer = layer(j["layer"], n.path); n.has_layer = true; }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) fail(n.path, "active: expected a boolean");
      n.active = j["active"].get<bool>();
      n.has_active = true;
    }
    if (j.contains("keep_alive")) {
      if (!j["keep_alive"].is_boolean()) fail(n.path, "keep_alive: expected a boolean");
      n.keep_alive = j["keep_alive"].get<bool>();
    }
    if (j.contains("position")) { n.position = vec3(j["position"], n.path, "position"); n.has_position = true; }
    if (j.contains("rotation")) { n.rotation = vec3(j["rotation"], n.path, "rotation"); n.has_rotation = true; }
    if (j.contains("scale")) { n.scale = vec3(j["scale"], n.path, "scale"); n.has_scale = true; }
    if (j.contains("components")) {
      if (!j["components"].is_array()) fail(n.path, "components: expected an array");
      // Runs after the template has been resolved, since n.placed decides whether an entry is a
      // new component or an override.
      for (const auto& jc : j["components"]) n.components.push_back(component(jc, n.path, n.placed));
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) fail(n.path, "children: expected an array");
      for (const auto& c : j["children"]) n.children.push_back(node(c, n.path));
    }
    return n;
  }
};

}  // namespace

const Blueprint& AssetStore::scene(const std::string& name) { return prepare("scenes", name, false); }
const Blueprint& AssetStore::template_blueprint(const std::string& name) { return prepare("templates", name, true); }

const Blueprint& AssetStore::prepare(const std::string& folder, const std::string& name, bool is_template) {
  std::string key = folder + "/" + name;
  // A blueprint enters this cache only when complete, so a file still in preparation is not found
  // here and reaches the cycle check below.
  if (auto it = blueprints_.find(key); it != blueprints_.end()) return *it->second;
  const char* kind = is_template ? "template" : "scene";
  if (!is_safe_name(name)) throw LoadError(key + ": not a valid " + std::string(kind) + " name");
  // With a placing b and b placing a, the second request for a finds its key still in preparing_
  // and fails, which ends the recursion.
  if (std::find(preparing_.begin(), preparing_.end(), key) != preparing_.end())
    throw LoadError(key + ".json: (file): the " + std::string(kind) + " places itself");
  auto path = find(folder, name, ".json");
  if (!path) throw LoadError("no " + std::string(kind) + " named \"" + name + "\" in " + folder + "/");

  preparing_.push_back(key);
  // Removes the key on each way out, exceptions included, so that a file that failed can be tried
  // again without being taken for a cycle.
  struct PopGuard {
    std::vector<std::string>& v;
    ~PopGuard() { v.pop_back(); }
  } guard{preparing_};

  auto bp = std::make_unique<Blueprint>();
  // Set before the Preparer is used, because fail() begins its messages with bp.file.
  bp->file = relative(*path);
  bp->name = name;
  const json& doc = json_file(*path);
  Preparer prep{*this, world_, *bp, {}};
  if (!doc.is_object()) prep.fail("", "expected an object at the top");
  if (is_template) {
    if (!doc.contains("object")) prep.fail("", "a template needs an \"object\"");
    prep.collect_ids(doc["object"], "");
    bp->roots.push_back(prep.node(doc["object"], ""));
  } else {
    if (!doc.contains("objects") || !doc["objects"].is_array()) prep.fail("", "a scene needs an \"objects\" array");
    // The ids of all objects are gathered before the first node is built, so references may point
    // forward in the list.
    for (const auto& o : doc["objects"]) prep.collect_ids(o, "");
    for (const auto& o : doc["objects"]) bp->roots.push_back(prep.node(o, ""));
  }
  return *blueprints_.emplace(key, std::move(bp)).first->second;
}

}  // namespace gc
