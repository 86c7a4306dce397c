/*
 * Turns asset names into files under a list of root folders, parses them as JSON and builds
 * checked blueprints of scenes and templates. A request runs through prepare(): blueprint cache,
 * project file, name and cycle checks, find(), json_file(), then a Preparer that gathers the
 * file's ids before it builds the node tree. A placed template leads back into prepare(), while
 * preparing_ holds the chain of files in progress. set_roots() has to come first; it empties both
 * caches, which ends the life of blueprints handed out earlier. Only finished blueprints are
 * cached, so a file that failed is prepared afresh on the next request.
 */
#include "platform/core/asset_store.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_set>

#include "platform/core/component_registry.hpp"
#include "platform/core/json_check.hpp"
#include "platform/core/world.hpp"

namespace gc {
namespace fs = std::filesystem;
namespace {
// Templates placing templates: each level is a nested preparation, so the chain is bounded
// well before the stack could be.
constexpr size_t kMaxTemplateNesting = 16;
}  // namespace

// The reference is kept for layer names and field checks, so the world has to outlive the store.
AssetStore::AssetStore(World& world) : world_(world) {}

fs::path AssetStore::default_root() {
  // A variable that is set but empty counts as unset. A given value is returned without checking
  // that the folder exists.
  if (const char* env = std::getenv("GATECRAWL_ASSETS"); env && *env) return env;
  // Found from where the program lies, never from a path fixed at build time, so an
  // installed or unpacked copy runs from any folder.
  fs::path program_dir;
  // SDL returns a string the caller must free, or null when it cannot tell the folder. Null leaves
  // program_dir empty, and the /proc link below is tried instead.
  if (char* base = SDL_GetBasePath()) {
    program_dir = base;
    SDL_free(base);
  }
  std::error_code ec;
  if (program_dir.empty()) program_dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (program_dir.empty()) return {};
  program_dir = program_dir.lexically_normal();
  // "/opt/g/bin/" has an empty file name, so parent_path() gives "/opt/g/bin". Without this step
  // the parent taken below would only drop the slash, and the installed place would be sought
  // under /opt/g/bin/share.
  if (!program_dir.has_filename()) program_dir = program_dir.parent_path();  // SDL ends it with '/'

  // Passing ec makes a missing or unreadable folder answer false instead of throwing.
  auto holds_assets = [&](const fs::path& dir) { return fs::is_directory(dir / "scenes", ec); };
  // Installed: <prefix>/bin/gatecrawl with <prefix>/share/gatecrawl/assets.
  const fs::path installed = program_dir.parent_path() / "share" / "gatecrawl" / "assets";
  if (holds_assets(installed)) return installed;
  // Unpacked or built: assets/ beside the program or in a folder above it (build/ in a checkout).
  for (fs::path dir = program_dir; !dir.empty(); dir = dir.parent_path()) {
    if (holds_assets(dir / "assets")) return dir / "assets";
    // The parent of a root path is that root again, so for an absolute path dir never becomes
    // empty and this break ends the climb.
    if (dir == dir.root_path() || dir.parent_path() == dir) break;
  }
  return installed;  // not there either: messages then name the place an install would use
}

void AssetStore::read_project(const json& doc, const std::string& shown) {
  try {
    json_check::ObjectReader project(doc, "");
    project.allow_only({"layers"});
    if (!project.has("layers")) return;
    const json& layers = json_check::expect_array(project.get("layers"), "layers", 32);  // a layer mask's bits
    // Names are gathered here and handed over after the loop, so a bad entry leaves the world's
    // layer names as they were.
    std::vector<std::string> names;
    for (size_t i = 0; i < layers.size(); ++i) {
      std::string at = json_check::index("layers", i);
      // The type test must come first: get<std::string>() on another type throws the JSON
      // library's own exception, which the LoadError handler below does not catch.
      if (!layers[i].is_string() || layers[i].get<std::string>().empty())
        json_check::fail_at(at, "expected a layer name, got " + json_check::kind_of(layers[i]));
      if (std::find(names.begin(), names.end(), layers[i].get<std::string>()) != names.end())
        json_check::fail_at(at, "layer \"" + layers[i].get<std::string>() + "\" is named twice");
      names.push_back(layers[i].get<std::string>());
    }
    world_.set_layer_names(names);
  } catch (const LoadError& e) {
    throw LoadError(shown + ": " + e.what());
  }
}

void AssetStore::set_roots(std::vector<fs::path> roots) {
  roots_ = std::move(roots);
  // Both caches were filled from the old roots. Blueprint and JSON references given out before
  // this point dangle afterwards.
  blueprints_.clear();
  json_cache_.clear();
  project_read_ = false;
  // Layer names are wanted at once, by code too; a bad project file is left for the first
  // load or check to report, where load errors are handled.
  try {
    // A swallowed error leaves project_read_ false, so the next prepare() reads the project again
    // and lets the error through.
    ensure_project();
  } catch (const LoadError&) {
  }
}

void AssetStore::ensure_project() {
  if (project_read_) return;
  // Layer names come from the project file of the first root that has one.
  if (auto project = find("", "project", ".json")) read_project(json_file(*project), "project.json");
  // Reached after a good read and also when no root has a project file; in both cases the search
  // is not repeated until the roots change.
  project_read_ = true;
}

bool AssetStore::is_safe_name(const std::string& name) {
  if (name.empty() || name.size() > 200) return false;
  std::stringstream parts(name);
  std::string part;
  size_t count = 0;
  // "a//b" yields an empty middle part and "/a" an empty first one, and both are refused. For "a/"
  // getline yields just "a", which is why the last character is tested at the end.
  while (std::getline(parts, part, '/')) {
    ++count;
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      // Explicit ASCII ranges keep the answer independent of the locale. Backslashes, colons and
      // bytes of non-ASCII letters fail.
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                c == '.' || c == ' ';
      if (!ok) return false;
    }
  }
  return count > 0 && name.back() != '/';
}

std::optional<fs::path> AssetStore::find(const std::string& folder, const std::string& name,
                                         const std::string& extension) const {
  if (!is_safe_name(name)) return std::nullopt;
  for (const auto& root : roots_) {
    // An empty folder adds nothing to the path: find("", "project", ".json") looks for
    // <root>/project.json.
    fs::path candidate = root / folder / (name + extension);
    std::error_code ec;
    // is_regular_file follows links, so a link to a file elsewhere passes this test and is left to
    // the inside() check. Missing files and folders move on to the next root.
    if (!fs::is_regular_file(candidate, ec)) continue;
    // A symbolic link must not lead out of the asset root; such a file is refused, never read.
    if (!inside(root, candidate))
      throw LoadError((fs::path(folder) / (name + extension)).generic_string() +
                      ": (file): leads outside the assets folder");
    return candidate;
  }
  return std::nullopt;
}

bool AssetStore::inside(const fs::path& root, const fs::path& file) {
  std::error_code ec;
  // weakly_canonical resolves links and ".." on both sides, so the comparison is between real
  // places. If either path cannot be resolved, the answer is false.
  fs::path real = fs::weakly_canonical(file, ec);
  if (ec) return false;
  fs::path real_root = fs::weakly_canonical(root, ec);
  if (ec) return false;
  // The paths are compared part by part, not as text: "/g/assets2/x" is not inside "/g/assets",
  // because the part "assets2" differs from "assets". The second half of the return accepts a root
  // whose last part is empty because it ends in a slash.
  auto [r, c] = std::mismatch(real_root.begin(), real_root.end(), real.begin(), real.end());
  return r == real_root.end() || (std::next(r) == real_root.end() && r->empty());
}

std::string AssetStore::relative(const fs::path& path) const {
  // Lexically: a file is named as it was referred to, not by where a link leads.
  for (const auto& root : roots_) {
    fs::path rel = path.lexically_normal().lexically_relative(root.lexically_normal());
    // A result starting with ".." lies outside this root, and an empty one means no relative path
    // could be formed. If no root fits, the bare file name is used.
    if (!rel.empty() && *rel.begin() != ".." && !rel.is_absolute()) return rel.generic_string();
  }
  return path.filename().generic_string();
}

const json& AssetStore::json_file(const fs::path& path) {
  std::string key = path.generic_string();
  auto it = json_cache_.find(key);
  if (it != json_cache_.end()) return *it->second;
  // A parse error leaves through here before anything is stored, so a corrected file can be read
  // on a later call.
  auto parsed = std::make_unique<json>(json_check::parse_file(path, relative(path)));
  return *json_cache_.emplace(key, std::move(parsed)).first->second;
}

// ---- blueprint preparation ---------------------------------------------------------------

namespace {

namespace jc = json_check;

// Bounds no scene of the game comes near; past them a file is a mistake, and the numbers
// stay far from where transforms and physics lose precision or overflow.
constexpr size_t kMaxObjectsPerList = 4096;  // roots of a scene, or children of one object
constexpr size_t kMaxComponentsPerObject = 64;
constexpr float kMaxCoordinate = 1.0e6f;  // |position|, world units
constexpr float kMaxScale = 1000.0f;      // |scale| on each axis
constexpr float kMaxRotation = 36000.0f;  // |Euler angle|, degrees
constexpr int kMaxLayer = 31;             // layer masks hold 32 bits

// Working state for one file. collect_ids() must have run over all of the file's objects before
// node() is called, since node() relies on the ids being checked and component() passes the full
// set to the field readers. A placed template gets a Preparer of its own, so ids need to be unique
// within one file only.
struct Preparer {
  AssetStore& store;
  World& world;
  Blueprint& bp;
  std::unordered_set<std::string> ids;

  [[noreturn]] void fail(const std::string& path, const std::string& reason) const {
    throw LoadError(bp.file + ": " + (path.empty() ? std::string("(file)") : path) + ": " + reason);
  }

  // How an object is named in messages: its name, else its template, else its place.
  static std::string label(const json& node, const std::string& place) {
    // Runs before the node's shape has been checked, so it has to cope with values that are not
    // objects. An object with an empty name and the template "door" is labelled "door".
    for (const char* key : {"name", "template"})
      if (node.is_object() && node.contains(key) && node[key].is_string() && !node[key].get<std::string>().empty())
        return node[key].get<std::string>();
    return place;
  }
  static std::string child_path(const std::string& parent, const json& node, const std::string& place) {
    std::string l = label(node, place);
    return parent.empty() ? l : parent + "/" + l;
  }

  const json& object_list(const json& v, const std::string& path, const char* key) const {
    if (!v.is_array()) fail(path, std::string(key) + ": expected an array, got " + json_kind(v));
    if (v.size() > kMaxObjectsPerList)
      fail(path, std::string(key) + ": " + std::to_string(v.size()) + " objects, more than the " +
                     std::to_string(kMaxObjectsPerList) + " allowed");
    return v;
  }

  // The file's nesting is bounded by the parser, so walking it recursively is safe.
  void collect_ids(const json& node, const std::string& path) {
    if (!node.is_object()) fail(path, "expected an object, got " + json_kind(node));
    if (node.contains("id")) {
      if (!node["id"].is_string()) fail(path, "id: expected a string, got " + json_kind(node["id"]));
      std::string id = node["id"].get<std::string>();
      // insert() reports false in .second when the id is already there, so one lookup both tests
      // and records it.
      if (!ids.insert(id).second) fail(path, "id \"" + id + "\" is used twice");
      bp.ids.push_back(id);
    }
    if (!node.contains("children")) return;
    const json& children = object_list(node["children"], path, "children");
    for (size_t i = 0; i < children.size(); ++i)
      collect_ids(children[i], child_path(path, children[i], jc::index("children", i)));
  }

  Vec3 vec3(const json& v, const std::string& path, const char* key, float limit) const {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) fail(path, std::string(key) + ": expected [x, y, z]");
    // A missing third number stays 0: [3, 4] gives {3, 4, 0}.
    float xyz[3] = {0, 0, 0};
    try {
      for (size_t i = 0; i < v.size(); ++i) xyz[i] = jc::number_as<float>(v[i], jc::index(key, i), -limit, limit);
    } catch (const LoadError& e) {
      fail(path, e.what());
    }
    return {xyz[0], xyz[1], xyz[2]};
  }

  std::string string_of(const json& node, const char* key, const std::string& path) const {
    // Callers check contains() first; operator[] on a const JSON object is undefined for a missing
    // key.
    if (!node[key].is_string()) fail(path, std::string(key) + ": expected a string, got " + json_kind(node[key]));
    return node[key].get<std::string>();
  }

  bool flag_of(const json& node, const char* key, const std::string& path) const {
    if (!node[key].is_boolean()) fail(path, std::string(key) + ": expected a boolean, got " + json_kind(node[key]));
    return node[key].get<bool>();
  }

  BlueprintComponent component(const json& jcomp, const std::string& path, const Blueprint* placed) {
    if (!jcomp.is_object()) fail(path, "components: expected objects, got " + json_kind(jcomp));
    if (!jcomp.contains("type") || !jcomp["type"].is_string()) fail(path, "component without a \"type\"");
    std::string type_name = jcomp["type"].get<std::string>();
    BlueprintComponent bc;
    bc.type = ComponentRegistry::instance().find(type_name);
    if (!bc.type) fail(path, "unknown component \"" + type_name + "\"");
    if (placed) {
      // A template's blueprint has exactly one root, because prepare() builds it from the single
      // "object". Overrides are matched against the components listed on that root, not on its
      // children.
      const BlueprintNode& root = placed->roots.front();
      bool has = std::any_of(root.components.begin(), root.components.end(),
                             [&](const BlueprintComponent& c) { return c.type == bc.type; });
      if (!has) fail(path, "template \"" + placed->name + "\" has no " + type_name + " to override");
      // Unless said otherwise an override keeps the template's enabled flag.
      for (const auto& c : root.components)
        if (c.type == bc.type) {
          // This is only the starting value; an "enabled" key in the override replaces it in the
          // loop below.
          bc.enabled = c.enabled;
          break;
        }
    }
    // A throwaway instance checks every value once, here, so instantiation cannot fail.
    std::unique_ptr<Component> probe = bc.type->create();
    FieldContext ctx;
    ctx.world = &world;
    ctx.known_ids = &ids;
    ctx.dry_run = true;
    for (const auto& [key, value] : jcomp.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) fail(path, type_name + ".enabled: expected a boolean");
        bc.enabled = value.get<bool>();
        continue;
      }
      const FieldInfo* field = bc.type->find_field(key);
      if (!field) fail(path, type_name + ": unknown field \"" + key + "\"");
      try {
        // The value is read into the probe just to see whether it is accepted. The JSON itself is
        // kept in bc.values, and the probe is destroyed on return.
        field->read(probe.get(), value, ctx);
      } catch (const LoadError& e) {
        fail(path, type_name + "." + key + ": " + e.what());
      }
      bc.values.emplace_back(field, value);
    }
    return bc;
  }

  int layer(const json& v, const std::string& path) const {
    if (v.is_number()) {
      try {
        return jc::number_as<int>(v, "layer", 0, kMaxLayer);
      } catch (const LoadError& e) {
        fail(path, e.what());
      }
    }
    if (!v.is_string()) fail(path, "layer: expected a layer name, got " + json_kind(v));
    // Names resolve through the world, so the project file has to be read before any node is
    // built; prepare() sees to that.
    int index = world.layer_index(v.get<std::string>());
    if (index < 0) fail(path, "unknown layer \"" + v.get<std::string>() + "\"");
    return index;
  }

  BlueprintNode node(const json& j, const std::string& path) {
    static const std::unordered_set<std::string> known{"id",         "name",     "tag",      "layer",
                                                       "active",     "position", "rotation", "scale",
                                                       "components", "children", "template", "keep_alive"};
    BlueprintNode n;
    n.path = path;
    if (!j.is_object()) fail(n.path, "expected an object, got " + json_kind(j));
    for (const auto& [key, value] : j.items())
      if (!known.count(key)) fail(n.path, "unknown key \"" + key + "\"");
    if (j.contains("template")) {
      std::string name = string_of(j, "template", n.path);
      try {
        // May prepare another file in the middle of this one. The pointer stays good because the
        // store owns the blueprint until set_roots() clears it.
        n.placed = &store.template_blueprint(name);
      } catch (const LoadError& e) {
        // Messages nest, outer file first: "scenes/a.json: Door: template: templates/door.json:
        // Handle: ...".
        fail(n.path, std::string("template: ") + e.what());
      }
      if (j.contains("children")) fail(n.path, "a placed template cannot list children");
    }
    if (j.contains("id")) n.id = j["id"].get<std::string>();  // checked by collect_ids
    if (j.contains("name")) {
      n.name = string_of(j, "name", n.path);
      // The has_ flags tell a key that was written from one left out, even when the written value
      // equals the default.
      n.has_name = true;
    }
    if (j.contains("tag")) {
      n.tag = string_of(j, "tag", n.path);
      n.has_tag = true;
    }
    if (j.contains("layer")) {
      n.layer = layer(j["layer"], n.path);
      n.has_layer = true;
    }
    if (j.contains("active")) {
      n.active = flag_of(j, "active", n.path);
      n.has_active = true;
    }
    if (j.contains("keep_alive")) n.keep_alive = flag_of(j, "keep_alive", n.path);
    if (j.contains("position")) {
      n.position = vec3(j["position"], n.path, "position", kMaxCoordinate);
      n.has_position = true;
    }
    if (j.contains("rotation")) {
      n.rotation = vec3(j["rotation"], n.path, "rotation", kMaxRotation);
      n.has_rotation = true;
    }
    if (j.contains("scale")) {
      n.scale = vec3(j["scale"], n.path, "scale", kMaxScale);
      n.has_scale = true;
    }
    if (j.contains("components")) {
      const json& list = j["components"];
      if (!list.is_array()) fail(n.path, "components: expected an array, got " + json_kind(list));
      if (list.size() > kMaxComponentsPerObject)
        fail(n.path, "components: more than the " + std::to_string(kMaxComponentsPerObject) + " allowed");
      // Needs n.placed from above: with a template placed, each entry is an override and must
      // match one of its components.
      for (const auto& c : list) n.components.push_back(component(c, n.path, n.placed));
    }
    if (j.contains("children")) {
      // Children get the same paths as in collect_ids(), so both passes name an object alike in
      // messages.
      const json& children = object_list(j["children"], n.path, "children");
      for (size_t i = 0; i < children.size(); ++i)
        n.children.push_back(node(children[i], child_path(n.path, children[i], jc::index("children", i))));
    }
    return n;
  }
};

}  // namespace

const Blueprint& AssetStore::scene(const std::string& name) { return prepare("scenes", name, false); }
const Blueprint& AssetStore::template_blueprint(const std::string& name) { return prepare("templates", name, true); }

const Blueprint& AssetStore::prepare(const std::string& folder, const std::string& name, bool is_template) {
  std::string key = folder + "/" + name;
  if (auto it = blueprints_.find(key); it != blueprints_.end()) return *it->second;
  ensure_project();
  const char* kind = is_template ? "template" : "scene";
  if (!is_safe_name(name)) throw LoadError(key + ": not a valid " + std::string(kind) + " name");
  // If template a places b and b places a, the chain holds a and b when a is asked for again, and
  // the load stops here instead of recursing forever.
  if (std::find(preparing_.begin(), preparing_.end(), key) != preparing_.end())
    throw LoadError(key + ".json: (file): the " + std::string(kind) + " places itself");
  // The chain counts each file in progress, a scene at its head included. With 16 entries in it,
  // the next one is refused.
  if (preparing_.size() >= kMaxTemplateNesting)
    throw LoadError(key + ".json: (file): templates placed inside each other more than " +
                    std::to_string(kMaxTemplateNesting) + " deep");
  auto path = find(folder, name, ".json");
  if (!path) throw LoadError("no " + std::string(kind) + " named \"" + name + "\" in " + folder + "/");

  preparing_.push_back(key);
  // Takes the key off again on return and on a throw alike. Otherwise a failed file would look as
  // if it were still being prepared and be reported as placing itself.
  struct PopGuard {
    std::vector<std::string>& v;
    ~PopGuard() { v.pop_back(); }
  } guard{preparing_};

  auto bp = std::make_unique<Blueprint>();
  bp->file = relative(*path);
  bp->name = name;
  // Preparing nested templates adds entries to json_cache_, but doc stays valid, since std::map
  // does not move its elements.
  const json& doc = json_file(*path);
  Preparer prep{*this, world_, *bp, {}};
  if (!doc.is_object()) prep.fail("", "expected an object at the top, got " + json_kind(doc));
  const char* top = is_template ? "object" : "objects";
  for (const auto& [k, v] : doc.items())
    if (k != top) prep.fail("", "unknown key \"" + k + "\" (a " + std::string(kind) + " holds only \"" + top + "\")");
  if (!doc.contains(top)) prep.fail("", std::string("missing \"") + top + "\"");
  if (is_template) {
    prep.collect_ids(doc["object"], Preparer::label(doc["object"], "object"));
    bp->roots.push_back(prep.node(doc["object"], Preparer::label(doc["object"], "object")));
  } else {
    const json& objects = prep.object_list(doc["objects"], "", "objects");
    auto place = [&](size_t i) { return Preparer::label(objects[i], json_check::index("objects", i)); };
    // Two passes: ids of the whole scene first, then the nodes, so a component may refer to an
    // object further down the list.
    for (size_t i = 0; i < objects.size(); ++i) prep.collect_ids(objects[i], place(i));
    for (size_t i = 0; i < objects.size(); ++i) bp->roots.push_back(prep.node(objects[i], place(i)));
  }
  return *blueprints_.emplace(key, std::move(bp)).first->second;
}

}  // namespace gc
