#pragma once
// AssetStore: finds asset files by name inside the asset roots (never outside them), parses
// each JSON file once and keeps the prepared blueprints of scenes and templates.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/blueprint.hpp"
#include "platform/core/reflection.hpp"

namespace gc {

class World;

class AssetStore {
 public:
  explicit AssetStore(World& world);

  // Roots searched in order; the first holding the asset wins. Tests put a fixture folder
  // in front of the game's assets/. The project file is read when first needed, so that a
  // bad one is reported where load errors are.
  void set_roots(std::vector<std::filesystem::path> roots);
  const std::vector<std::filesystem::path>& roots() const { return roots_; }
  // The default root: $GATECRAWL_ASSETS; else, from the program's own folder, the installed
  // <prefix>/share/gatecrawl/assets or an assets/ folder beside it or above it.
  static std::filesystem::path default_root();

  // True for names made of letters, digits, '_', '-', '.', ' ' and '/' separated parts,
  // none of them empty, "." or "..".
  static bool is_safe_name(const std::string& name);
  // The file "<root>/<folder>/<name><extension>" of the first root holding it. Throws
  // LoadError when that file is a link leading out of its root.
  std::optional<std::filesystem::path> find(const std::string& folder, const std::string& name,
                                            const std::string& extension) const;
  // True when file, links followed, lies inside root.
  static bool inside(const std::filesystem::path& root, const std::filesystem::path& file);
  // A path relative to its root, for messages ("scenes/roomStart.json").
  std::string relative(const std::filesystem::path& path) const;

  // Prepared scene (scenes/NAME.json) and template (templates/NAME.json). Throw LoadError
  // with the message "FILE: OBJECT-PATH: REASON".
  const Blueprint& scene(const std::string& name);
  const Blueprint& template_blueprint(const std::string& name);
  bool has_scene(const std::string& name) const { return find("scenes", name, ".json").has_value(); }
  // Whether templates/NAME.json is being prepared right now (a file further up the chain of
  // files being read names it).
  bool is_preparing_template(const std::string& name) const {
    return std::find(preparing_.begin(), preparing_.end(), "templates/" + name) != preparing_.end();
  }

  // Reads the project file (layer names) of the roots unless already read; scenes and
  // templates call it before they are prepared. Throws LoadError "project.json: WHERE: WHAT".
  void ensure_project();

  // Parses a JSON file once (cached by path).
  const json& json_file(const std::filesystem::path& path);

 private:
  void read_project(const json& doc, const std::string& shown);
  const Blueprint& prepare(const std::string& folder, const std::string& name, bool is_template);
  World& world_;
  std::vector<std::filesystem::path> roots_;
  std::map<std::string, std::unique_ptr<Blueprint>> blueprints_;  // "folder/name"
  std::map<std::string, std::unique_ptr<json>> json_cache_;
  std::vector<std::string> preparing_;  // for cycle detection
  bool project_read_ = false;
};

}  // namespace gc
