#pragma once
// Materials: how a sprite or mesh is filled. A material is a texture (a sprite frame, or none
// for plain colour), a colour multiplied in, and a flash flag that draws every opaque texel
// white (hit flashes). Built in: "Default" and "WhiteFlash"; others come from
// assets/materials/NAME.json: {"sprite": "fx/cone:0", "color": "#4060ff80", "flash": false}.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/sprite.hpp"

namespace gc {

class World;

struct Material {
  std::string name;
  SpriteRef texture;  // empty: untextured
  Color color{1, 1, 1, 1};
  bool flash = false;
};

class MaterialLibrary {
 public:
  MaterialLibrary();
  // By name: built-in, already loaded, or read from materials/NAME.json of the world's assets.
  // Unknown: nullptr and one warning per name. A malformed file throws LoadError
  // "materials/NAME.json: WHERE: WHAT".
  const Material* load(const std::string& name);
  // The same without the warning.
  const Material* find(const std::string& name);
  // A material made in code; replaces one of the same name.
  const Material* add(Material material);
  void set_world(World* world) { world_ = world; }

 private:
  const Material* read_file(const std::string& name);
  World* world_ = nullptr;
  std::map<std::string, std::unique_ptr<Material>> materials_;
  std::set<std::string> warned_;
};

// The material library of the running world.
MaterialLibrary& materials();
// Same as materials().load(name): the "load a material by name" of the built-in resources.
const Material* load_material(const std::string& name);

// A material field: its name in scenes.
struct MaterialRef {
  const Material* material = nullptr;
  MaterialRef() = default;
  MaterialRef(const Material* m) : material(m) {}
  const Material* operator->() const { return material; }
  explicit operator bool() const { return material != nullptr; }
  bool operator==(const MaterialRef& o) const { return material == o.material; }
};

template <>
struct FieldCodec<MaterialRef> {
  static void read(MaterialRef& v, const json& j, FieldContext& ctx);
  static json write(const MaterialRef& v) { return v ? json(v->name) : json(nullptr); }
};

}  // namespace gc
