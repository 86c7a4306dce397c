/*
 * Keeps named materials in a world service that starts with two built-ins and reads others from
 * JSON on demand. Scene fields and load_material both end in find, which tries the stored entries
 * before the files; a file that reads well is stored through add.
 */
#include "platform/render/material.hpp"

#include "platform/core/json_check.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite_library.hpp"

namespace gc {

MaterialLibrary::MaterialLibrary() {
  add(Material{"Default", {}, {1, 1, 1, 1}, false});
  add(Material{"WhiteFlash", {}, {1, 1, 1, 1}, true});
}

// Replacing assigns into the existing object, so pointers handed out earlier stay valid and show
// the new values.
const Material* MaterialLibrary::add(Material material) {
  auto& slot = materials_[material.name];
  if (slot)
    *slot = std::move(material);
  else
    slot = std::make_unique<Material>(std::move(material));
  return slot.get();
}

const Material* MaterialLibrary::find(const std::string& name) {
  if (auto it = materials_.find(name); it != materials_.end()) return it->second.get();
  return read_file(name);
}

const Material* MaterialLibrary::load(const std::string& name) {
  const Material* m = find(name);
  if (!m && warned_.insert(name).second) log_warning("Material: " + name + " not found");
  return m;
}

const Material* MaterialLibrary::read_file(const std::string& name) {
  World* world = world_ ? world_ : World::current();
  if (!world) return nullptr;
  auto path = world->assets().find("materials", name, ".json");
  if (!path) return nullptr;
  const std::string shown = world->assets().relative(*path);
  const json& j = world->assets().json_file(*path);
  Material m;
  m.name = name;
  try {
    json_check::ObjectReader file(j, "");
    file.allow_only({"sprite", "color", "flash"});
    FieldContext ctx;
    ctx.world = world;
    auto read = [&](const char* key, auto& value) {
      if (!file.has(key)) return;
      try {
        FieldCodec<std::decay_t<decltype(value)>>::read(value, file.get(key), ctx);
      } catch (const LoadError& e) {
        // Rethrown with the key, so the message tells where in the file; the outer catch puts the
        // path in front.
        json_check::fail_at(key, e.what());
      }
    };
    read("sprite", m.texture);
    read("color", m.color);
    read("flash", m.flash);
    // A reference with a name but no sprite is an error, while an empty name just means
    // untextured.
    if (file.has("sprite") && !m.texture.name.empty() && !m.texture)
      json_check::fail_at("sprite", "no sprite \"" + m.texture.name + "\"");
  } catch (const LoadError& e) {
    throw LoadError(shown + ": " + e.what());
  }
  // Stored only after every check has passed, so a malformed file leaves no half-read material
  // behind.
  return add(std::move(m));
}

MaterialLibrary& materials() {
  MaterialLibrary& lib = World::current()->service<MaterialLibrary>();
  return lib;
}

const Material* load_material(const std::string& name) { return materials().load(name); }

// Null, an empty name or no world gives an empty reference; an unknown name throws. The world is
// set before find, so that files come from the assets of the world being loaded.
void FieldCodec<MaterialRef>::read(MaterialRef& v, const json& j, FieldContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) throw_type_error("a material name", j);
  World* world = ctx.world ? ctx.world : World::current();
  if (!world) {
    v = {};
    return;
  }
  MaterialLibrary& lib = world->service<MaterialLibrary>();
  lib.set_world(world);
  const std::string name = j.get<std::string>();
  if (name.empty()) {
    v = {};
    return;
  }
  v = lib.find(name);
  if (!v) throw LoadError("no material \"" + name + "\" in materials/");
}

}  // namespace gc
