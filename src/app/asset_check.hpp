#pragma once
// The start-up check of the game's assets: every file the game can reach is read and checked
// before the first frame, so a broken level stops the game at once and not when the player
// reaches it. Reachable are the first scene, the scenes and templates its values name (and
// theirs), the room scenes of every world, and every sprite, material, animation, sound and
// music file (code asks for those by name).
#include <cstddef>
#include <string>

namespace gc {
class World;
}

namespace app {

class NameCheck;

struct AssetCheckCount {
  size_t files = 0;    // JSON asset files
  size_t sprites = 0;  // sprite sheets
};

// Reads every reachable asset file of the world's roots (the project file first). Returns
// what was checked; throws gc::LoadError "FILE: WHERE: WHAT" for the first bad one. With
// `names`, every scene and template file walked is also checked against the name tables (the
// caller finishes that check).
AssetCheckCount check_assets(gc::World& world, const std::string& first_scene, NameCheck* names = nullptr);

// --check-assets: the check alone, without window, sound or settings, and with the name
// tables. Prints one summary line and returns 0, or prints the one error line and returns 2.
int run_asset_check(const std::string& first_scene);

}  // namespace app
