#include "platform/render/material.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite_library.hpp"

namespace gc {

MaterialLibrary::MaterialLibrary() {
  add(Material{"Default", {}, {1, 1, 1, 1}, false});
  add(Material{"WhiteFlash", {}, {1, 1, 1, 1}, true});
}

const Material* MaterialLibrary::add(Material material) {
  auto& slot = materials_[material.name];
  if (slot) *slot = std::move(material);
  else slot = std::make_unique<Material>(std::move(material));
  return slot.get();
}

const Material* MaterialLibrary::load(const std::string& name) {
  if (auto it = materials_.find(name); it != materials_.end()) return it->second.get();
  const Material* m = read_file(name);
  if (!m && warned_.insert(name).second) log_warning("Material: " + name + " not found");
  return m;
}

const Material* MaterialLibrary::read_file(const std::string& name) {
  World* world = world_ ? world_ : World::current();
  if (!world) return nullptr;
  auto path = world->assets().find("materials", name, ".json");
  if (!path) return nullptr;
  try {
    const json& j = world->assets().json_file(*path);
    Material m;
    m.name = name;
    FieldContext ctx;
    ctx.world = world;
    if (j.contains("sprite")) FieldCodec<SpriteRef>::read(m.texture, j["sprite"], ctx);
    if (j.contains("color")) FieldCodec<Color>::read(m.color, j["color"], ctx);
    if (j.contains("flash")) FieldCodec<bool>::read(m.flash, j["flash"], ctx);
    return add(std::move(m));
  } catch (const std::exception& e) {
    log_warning("Material: " + world->assets().relative(*path) + ": " + e.what());
    return nullptr;
  }
}

MaterialLibrary& materials() {
  MaterialLibrary& lib = World::current()->service<MaterialLibrary>();
  return lib;
}

const Material* load_material(const std::string& name) { return materials().load(name); }

void FieldCodec<MaterialRef>::read(MaterialRef& v, const json& j, FieldContext& ctx) {
  if (j.is_null()) { v = {}; return; }
  if (!j.is_string()) throw_type_error("a material name", j);
  World* world = ctx.world ? ctx.world : World::current();
  if (!world) { v = {}; return; }
  MaterialLibrary& lib = world->service<MaterialLibrary>();
  lib.set_world(world);
  v = lib.load(j.get<std::string>());
}

}  // namespace gc
