#pragma once
// SpriteLibrary: every sprite of the game, read once from the asset roots' sprites/ folders
// (*.palette first, then every *.sprite file), reached as world.service<gc::SpriteLibrary>().
// It holds pixels only; the renderer turns them into textures.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/render/sprite.hpp"
#include "platform/render/sprite_format.hpp"

namespace gc {

class World;

class SpriteLibrary {
 public:
  // Loads every sprite under <root>/sprites of each root (an earlier root wins on a name).
  // Throws LoadError "FILE:LINE: REASON" for a malformed file. Loading again replaces the
  // sheets of the same names in place, so refs already handed out stay valid.
  void load(const std::vector<std::filesystem::path>& roots);
  // Loads from the world's asset roots unless already loaded from those very roots (a test
  // that puts a fixture folder in front gets its sprites too).
  void ensure_loaded(World& world);
  bool loaded() const { return loaded_; }

  // Adds one sheet made in code (tests, generated art); replaces a sheet of the same name.
  const SpriteSheet& add(SpriteSheet sheet);

  const SpriteSheet* find_sheet(const std::string& sheet_name) const;
  // "sheet:frame" or "sheet". An unknown name gives an empty ref and logs one warning per name.
  SpriteRef get(const std::string& full_name) const;
  // Without the warning.
  SpriteRef try_get(const std::string& full_name) const;

  const std::vector<std::unique_ptr<SpriteSheet>>& sheets() const { return sheets_; }
  const Palette& palette() const { return palette_; }

 private:
  void load_palettes(const std::filesystem::path& dir);
  void load_sprites(const std::filesystem::path& dir);
  std::vector<std::unique_ptr<SpriteSheet>> sheets_;
  Palette palette_;
  bool loaded_ = false;
  std::vector<std::filesystem::path> loaded_roots_;
  std::set<std::string> loading_;  // names read in the current load
  mutable std::set<std::string> warned_;
};

// A sprite of the running world's library by name ("player/walk:2"); an unknown name gives an
// empty ref and one warning.
SpriteRef find_sprite(const std::string& full_name);

}  // namespace gc
