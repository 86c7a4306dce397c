#pragma once
// ClipLibrary (world service): every clip by name, loaded once. A plain name is a sound effect,
// assets/sounds/NAME.json; "music/NAME" is a music loop, assets/music/NAME.json. Loading reads
// and checks the file and computes the clip's length; the samples are made when first heard.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace gc {

class AssetStore;

class ClipLibrary {
 public:
  ClipLibrary() = default;
  explicit ClipLibrary(AssetStore& store) : store_(&store) {}
  void set_store(AssetStore* store) { store_ = store; }

  // The clip, or nullptr after one warning when no such sound exists. A malformed file throws
  // LoadError "FILE: REASON".
  std::shared_ptr<AudioClip> get(const std::string& name);
  // Only tells whether the name resolves to a file (or an added clip); never warns or loads.
  bool exists(const std::string& name) const;
  // Puts a clip under a name (tests and generated clips).
  void add(const std::string& name, std::shared_ptr<AudioClip> clip);
  // The names of every sound and music file under the asset roots, sorted.
  std::vector<std::string> names_on_disk() const;

 private:
  AssetStore& store() const;
  std::shared_ptr<AudioClip> load(const std::string& name);
  AssetStore* store_ = nullptr;
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::set<std::string> missing_;  // warned about once
};

}  // namespace gc
