#pragma once
// AnimLibrary: the animation controllers of the game, read from anims/NAME.json of the asset
// roots once each and shared by every Animator; reached as world.service<gc::AnimLibrary>().
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_controller.hpp"

namespace gc {

class World;

class AnimLibrary {
 public:
  // The controller of that name. Throws LoadError "anims/NAME.json: ..." for a malformed file
  // and "no animation controller named ..." for a missing one.
  const AnimController& get(World& world, const std::string& name);
  // Without throwing for a missing file (nullptr); a malformed one still throws.
  const AnimController* find(World& world, const std::string& name);
  // Adds a controller made in code (tests); replaces one of the same name.
  const AnimController& add(AnimController controller);
  // Reads every anims/*.json of the asset roots, so a malformed file stops the game at start.
  void load_all(World& world);

 private:
  std::map<std::string, std::shared_ptr<const AnimController>> controllers_;
  std::vector<std::shared_ptr<const AnimController>> retired_;
};

// Reads every controller of the game at start (a malformed file throws LoadError then).
void install_animation(World& world);

// A reference to a controller asset in a component field: the name in scenes, checked when
// the scene is read (an unknown or malformed controller names the file and object).
struct AnimControllerRef {
  std::string name;
  const AnimController* controller = nullptr;
  explicit operator bool() const { return controller != nullptr; }
};

template <>
struct FieldCodec<AnimControllerRef> {
  static void read(AnimControllerRef& v, const json& j, FieldContext& ctx);
  static json write(const AnimControllerRef& v) { return v.name.empty() ? json(nullptr) : json(v.name); }
};

}  // namespace gc
