/*
 * Finds clips by name, reads their JSON files and caches the results. split() turns a clip name
 * into a folder and file name, the asset store resolves them, and load() builds the clip. get()
 * remembers both loaded clips and names that resolved to nothing, while exists() resolves the same
 * way without loading. A LoadError passes through get() with nothing remembered, so a later call
 * reads the file again.
 */
#include "platform/audio/clip_library.hpp"

#include <filesystem>

#include "platform/audio/audio_json.hpp"
#include "platform/audio/music.hpp"
#include "platform/audio/synth.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace gc {
namespace {
const std::string music_prefix = "music/";
// A sound effect is rendered whole into memory when first heard; past this it is a mistake
// (a song is rendered as it plays and has its own bound).
constexpr double kMaxSoundSeconds = 10;

struct ClipFile {
  std::string folder, name;
  bool music;
};
// A sound effect is short: it is rendered whole the first time any of it is heard.
class SoundRenderer : public ClipRenderer {
 public:
  explicit SoundRenderer(synth::Patch patch) : patch_(std::move(patch)) {}
  // The requested frame is ignored: AudioClip has already sized the buffer to the whole clip, so
  // the first call fills it and later ones have nothing to do.
  void render_until(std::vector<float>& buffer, size_t) override {
    if (done_) return;
    done_ = true;
    synth::render_patch(patch_, synth::NotePlay{}, audio_sample_rate, buffer.data(), buffer.size(), 0, false);
  }

 private:
  synth::Patch patch_;
  bool done_ = false;
};

// "music/crypt_walk" gives folder "music" and name "crypt_walk"; a name without the prefix is
// looked up whole in "sounds".
ClipFile split(const std::string& name) {
  if (name.rfind(music_prefix, 0) == 0) return {"music", name.substr(music_prefix.size()), true};
  return {"sounds", name, false};
}
}  // namespace

// With no store set this falls back on the current world's assets, so a world must be current by
// then.
AssetStore& ClipLibrary::store() const { return store_ ? *store_ : World::current()->assets(); }

bool ClipLibrary::exists(const std::string& name) const {
  if (clips_.count(name)) return true;
  ClipFile f = split(name);
  return AssetStore::is_safe_name(f.name) && store().find(f.folder, f.name, ".json").has_value();
}

void ClipLibrary::add(const std::string& name, std::shared_ptr<AudioClip> clip) { clips_[name] = std::move(clip); }

std::shared_ptr<AudioClip> ClipLibrary::get(const std::string& name) {
  // Clips are checked before missing names, so one added after a failed lookup is still found.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (missing_.count(name)) return nullptr;
  auto clip = load(name);
  if (clip) clips_[name] = clip;
  return clip;
}

std::shared_ptr<AudioClip> ClipLibrary::load(const std::string& name) {
  ClipFile f = split(name);
  std::optional<std::filesystem::path> path;
  if (AssetStore::is_safe_name(f.name)) path = store().find(f.folder, f.name, ".json");
  if (!path) {
    missing_.insert(name);
    log_warning("no sound \"" + name + "\" (" + f.folder + "/" + f.name + ".json); it plays nothing");
    return nullptr;
  }
  const std::string shown = store().relative(*path);
  // parse_file gets the shown name for its own errors, so it stays outside the try, whose handler
  // adds that name.
  json j = audio_json::parse_file(*path, shown);
  try {
    if (f.music) return music::make_song_clip(name, music::parse_song(j));
    synth::Patch patch = synth::parse_patch(j, "");
    // Measured before the patch is moved into the renderer.
    const size_t frames = synth::sound_frames(patch, audio_sample_rate);
    if (static_cast<double>(frames) > kMaxSoundSeconds * audio_sample_rate)
      audio_json::fail_at(
          "", "the sound lasts longer than " + std::to_string(static_cast<int>(kMaxSoundSeconds)) + " seconds");
    return std::make_shared<AudioClip>(name, audio_sample_rate, frames,
                                       std::make_unique<SoundRenderer>(std::move(patch)));
  } catch (const LoadError& e) {
    throw LoadError(shown + ": " + e.what());
  }
}

std::vector<std::string> ClipLibrary::names_on_disk() const {
  // A set lists a name found under several roots once, and in sorted order.
  std::set<std::string> names;
  for (const auto& root : store().roots()) {
    for (const char* folder : {"sounds", "music"}) {
      std::error_code ec;
      std::filesystem::path dir = root / folder;
      if (!std::filesystem::is_directory(dir, ec)) continue;
      for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string stem = entry.path().stem().string();
        names.insert(std::string(folder) == "music" ? music_prefix + stem : stem);
      }
    }
  }
  return {names.begin(), names.end()};
}

}  // namespace gc
