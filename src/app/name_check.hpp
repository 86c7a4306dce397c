#pragma once
// The names that the game's code and its assets share (the tables in src/common/), checked
// against the assets by --check-assets: every tag a file sets is one the code knows, every
// scene a value names is one of the game's scenes, the sound registry holds every sound the
// code plays (each with a clip), and every scene the code loads has its file.
//
// These are stricter than what a run needs to start (an unknown tag breaks nothing by
// itself, it is only a likely misspelling), so the start of a run does not check them.
#include <set>
#include <string>
#include <vector>

namespace gc {
class AssetStore;
class Blueprint;
struct BlueprintComponent;
struct BlueprintNode;
}  // namespace gc

namespace app {

class NameCheck {
 public:
  explicit NameCheck(const gc::AssetStore& store) : store_(store) {}

  // One prepared scene or template file. Throws gc::LoadError "FILE: WHERE: WHAT".
  void file(const gc::Blueprint& blueprint);
  // After the files: every sound registry seen holds every sound the code plays, and every
  // scene the code loads (rooms: of every world and kind) has its file.
  void finish() const;

 private:
  struct Registry {
    std::string where;  // "FILE: PATH: AudioManager.sounds"
    std::set<std::string> names;
  };

  void node(const gc::Blueprint& file, const gc::BlueprintNode& object);
  // placed: the component's values override those of a placed template's root.
  void component(const std::string& where, const gc::BlueprintComponent& component, bool placed);
  void registry(const std::string& where, const gc::BlueprintComponent& component, bool placed);

  const gc::AssetStore& store_;
  std::vector<Registry> registries_;
};

}  // namespace app
