/*
 * Moves values between JSON and the fields of C++ objects. read_fields() matches each key to a
 * FieldInfo and calls its reader, and write_fields() goes the other way; the FieldCodec readers
 * convert single values. Bad input throws LoadError, and each level puts its key or index in front
 * of the message. References to objects, scenes and templates are resolved through the
 * FieldContext, whose dry_run mode checks names without needing the objects themselves.
 */
#include "platform/core/reflection.hpp"

#include "platform/core/asset_store.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/json_check.hpp"
#include "platform/core/world.hpp"

namespace gc {

std::string json_kind(const json& v) {
  // Field values tell whole numbers apart, since an int field refuses a fraction.
  if (v.is_number_integer()) return "an integer";
  return json_check::kind_of(v);
}

void throw_type_error(const std::string& expected, const json& got) {
  throw LoadError("expected " + expected + ", got " + json_kind(got));
}

void check_bounds(double value, FieldRange bounds, const char* what) {
  // Written as an inside test so that NaN, which fails every comparison, is refused too.
  if (value >= bounds.low && value <= bounds.high) return;
  auto text = [](double d) {
    std::string t = std::to_string(d);
    // to_string gives six decimals: 1.500000 becomes "1.5", and 10.000000 becomes "10." and then
    // "10". The decimal point stops the trimming, so zeros of the whole part survive.
    t.erase(t.find_last_not_of('0') + 1);
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
  };
  throw LoadError(std::string(what) + " " + text(value) + " is outside " + text(bounds.low) + " to " +
                  text(bounds.high));
}

// Only keys present in obj are visited, so an absent field keeps its value. Fields read before an
// error stay changed.
void read_fields(void* owner, const std::vector<FieldInfo>& fields, const json& obj, FieldContext& ctx) {
  for (const auto& [key, value] : obj.items()) {
    const FieldInfo* field = nullptr;
    for (const FieldInfo& f : fields)
      if (f.name == key) {
        field = &f;
        break;
      }
    if (!field) throw LoadError("unknown field \"" + key + "\"");
    try {
      field->read(owner, value, ctx);
    } catch (const LoadError& e) {
      // Nested reads build a path this way: a bad second element of a field "size" is reported as
      // "size: [1]: ...".
      throw LoadError(key + ": " + e.what());
    }
  }
}

json write_fields(const void* owner, const std::vector<FieldInfo>& fields) {
  json out = json::object();
  // Fields marked shown_only are left out of the output.
  for (const FieldInfo& f : fields)
    if (!f.shown_only) out[f.name] = f.write(owner);
  return out;
}

// Goes through the float codec so that array elements obey the same rules as a plain float field.
static float number_at(const json& j, size_t i) {
  float v = 0;
  FieldContext none;
  try {
    FieldCodec<float>::read(v, j[i], none);
  } catch (const LoadError& e) {
    throw LoadError("[" + std::to_string(i) + "]: " + e.what());
  }
  return v;
}

void FieldCodec<Vec2>::read(Vec2& v, const json& j, FieldContext&) {
  if (!j.is_array() || j.size() != 2) throw LoadError("expected [x, y], got " + json_kind(j));
  // Both numbers are read before v is assigned, so a bad element leaves v as it was.
  v = {number_at(j, 0), number_at(j, 1)};
}

void FieldCodec<Vec3>::read(Vec3& v, const json& j, FieldContext&) {
  if (!j.is_array() || (j.size() != 2 && j.size() != 3)) throw LoadError("expected [x, y, z], got " + json_kind(j));
  // Two numbers are accepted as well, with z set to 0.
  v = {number_at(j, 0), number_at(j, 1), j.size() == 3 ? number_at(j, 2) : 0.0f};
}

void FieldCodec<Color>::read(Color& v, const json& j, FieldContext&) {
  if (j.is_string()) {
    bool ok = false;
    v = Color::from_hex(j.get<std::string>(), &ok);
    if (!ok) throw LoadError("bad colour \"" + j.get<std::string>() + "\" (use #rrggbb or #rrggbbaa)");
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    v = {number_at(j, 0), number_at(j, 1), number_at(j, 2), j.size() == 4 ? number_at(j, 3) : 1.0f};
    return;
  }
  throw LoadError("expected a colour, got " + json_kind(j));
}

// Null and the empty string both mean no object and need no context.
GameObject* resolve_object_id(const json& j, FieldContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) throw_type_error("an object id", j);
  const std::string id = j.get<std::string>();
  if (id.empty()) return nullptr;
  // A dry run can only confirm that the id is known, and without a known_ids set it accepts any
  // id. The null result is not an error here.
  if (ctx.dry_run) {
    if (ctx.known_ids && !ctx.known_ids->count(id)) throw LoadError("no object with id \"" + id + "\" in this file");
    return nullptr;
  }
  if (!ctx.objects_by_id) throw LoadError("object references need a file");
  auto it = ctx.objects_by_id->find(id);
  if (it == ctx.objects_by_id->end()) throw LoadError("no object with id \"" + id + "\" in this file");
  return it->second;
}

void FieldCodec<Ref<GameObject>>::read(Ref<GameObject>& v, const json& j, FieldContext& ctx) {
  v = resolve_object_id(j, ctx);
}

// No object becomes JSON null, which resolve_object_id() reads back as no object.
json object_ref_json(const GameObject* o) { return o ? json(o->name()) : json(nullptr); }

void FieldCodec<SceneName>::read(SceneName& v, const json& j, FieldContext& ctx) {
  if (!j.is_string()) throw_type_error("a scene name", j);
  std::string name = j.get<std::string>();
  // Existence is checked in a dry run with a world; otherwise the name is stored as given.
  if (ctx.dry_run && ctx.world && !ctx.world->assets().has_scene(name))
    throw LoadError("no scene named \"" + name + "\" in scenes/");
  v.name = std::move(name);
}

void FieldCodec<TemplateRef>::read(TemplateRef& v, const json& j, FieldContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) throw_type_error("a template name", j);
  v.name = j.get<std::string>();
  if (v.name.empty()) {
    v.blueprint = nullptr;
    return;
  }
  if (!ctx.world) throw LoadError("template references need a world");
  // Two templates may name each other in fields (an ammunition pick-up and its backpack entry,
  // which drops it again). The check of the inner one stops at the outer one, which is being
  // read; copies are made from finished files, where the name is found.
  if (ctx.dry_run && ctx.world->assets().is_preparing_template(v.name)) {
    v.blueprint = nullptr;
    return;
  }
  // Stores the address of what the asset store returns, not a copy, so the reference relies on
  // that blueprint staying in place.
  v.blueprint = &ctx.world->assets().template_blueprint(v.name);
}

}  // namespace gc
