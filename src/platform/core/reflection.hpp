#pragma once
// Field reflection: every component (and every nested record) declares its fields once,
//
//   static void reflect(gc::Fields<Room>& f) {
//     GC_FIELD(f, Width);
//     GC_FIELD(f, doors);
//     GC_METHOD(f, RemoveUnconnectedDoors);
//   }
//
// and the same list serves the scene loader (JSON -> fields) and the state dump (fields ->
// JSON). Field types are read by FieldCodec<T>; add a specialisation for a new kind of value.
#include <array>
#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace gc {

using json = nlohmann::json;
class World;
class GameObject;
class Component;
class Blueprint;

// Thrown by loaders and codecs; the loader turns it into "FILE: OBJECT-PATH: REASON".
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a field reader may consult while a file is applied.
struct FieldContext {
  World* world = nullptr;
  // Objects of the file being instantiated, by their "id".
  const std::unordered_map<std::string, GameObject*>* objects_by_id = nullptr;
  // While a file is only checked (before any instantiation): the ids it declares.
  const std::unordered_set<std::string>* known_ids = nullptr;
  bool dry_run = false;
};

template <class T, class Enable = void>
struct FieldCodec;  // static void read(T&, const json&, FieldContext&); static json write(const T&);

// Names for an enumeration's values, so scenes can say "left" instead of 0.
template <class E>
struct EnumNames {
  static const std::vector<std::string>* names() { return nullptr; }
};
#define GC_ENUM_NAMES(E, ...)                               \
  template <>                                               \
  struct gc::EnumNames<E> {                                 \
    static const std::vector<std::string>* names() {        \
      static const std::vector<std::string> n{__VA_ARGS__}; \
      return &n;                                            \
    }                                                       \
  }

struct FieldInfo {
  std::string name;
  std::function<void(void* owner, const json& value, FieldContext& ctx)> read;
  std::function<json(const void* owner)> write;
  // Worked out while the game runs (see Fields::shown): dumped under "shown", apart from the
  // fields a file can hold, and refused when a file sets it.
  bool shown_only = false;
};

using MethodFn = std::function<void(Component&)>;

// The sane range of a field read from a file: of its value for a number, of each coordinate
// for a vector, of its length for a list. Past it the file is refused (a count that would allocate without end, a size
// whose products overflow).
struct FieldRange {
  double low;
  double high;
};
void check_bounds(double value, FieldRange bounds, const char* what);
template <class T>
void check_field_bounds(const T& value, FieldRange bounds) {
  if constexpr (std::is_arithmetic_v<T>) {
    check_bounds(static_cast<double>(value), bounds, "value");
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
    check_bounds(value.x, bounds, "x");
    check_bounds(value.y, bounds, "y");
    if constexpr (std::is_same_v<T, Vec3>) check_bounds(value.z, bounds, "z");
  } else {
    check_bounds(static_cast<double>(value.size()), bounds, "length");
  }
}

template <class Owner>
class Fields {
 public:
  using Type = Owner;
  // A member of a base of Owner counts too (&Image::sprite is Graphic's), so a base's shared
  // list can use GC_FIELD as well.
  template <class T, class Declarer>
  Fields& field(const std::string& name, T Declarer::*member) {
    static_assert(std::is_base_of_v<Declarer, Owner>, "a field of another class");
    fields_.push_back(
        FieldInfo{name,
                  [member](void* o, const json& v, FieldContext& ctx) {
                    FieldCodec<T>::read(static_cast<Owner*>(o)->*member, v, ctx);
                  },
                  [member](const void* o) { return FieldCodec<T>::write(static_cast<const Owner*>(o)->*member); }});
    return *this;
  }
  template <class T, class Declarer>
  Fields& field(const std::string& name, T Declarer::*member, FieldRange bounds) {
    field(name, member);
    auto read = fields_.back().read;
    fields_.back().read = [read, member, bounds](void* o, const json& v, FieldContext& ctx) {
      read(o, v, ctx);
      check_field_bounds(static_cast<Owner*>(o)->*member, bounds);
    };
    return *this;
  }
  // A value the running game works out (a count of live particles): the dump shows it under
  // "shown", so that what it lists under "fields" still reads back; a file that sets it is
  // refused.
  template <class Fn>
  Fields& shown(const std::string& name, Fn value) {
    fields_.push_back(
        FieldInfo{name, [](void*, const json&, FieldContext&) { throw LoadError("is worked out while the game runs"); },
                  [value](const void* o) { return json(value(*static_cast<const Owner*>(o))); }});
    fields_.back().shown_only = true;
    return *this;
  }
  // A named operation that scenes, buttons and delayed calls can reach.
  template <class R, class Declarer>
  Fields& method(const std::string& name, R (Declarer::*fn)()) {
    static_assert(std::is_base_of_v<Declarer, Owner>, "an operation of another class");
    methods_[name] = [fn](Component& c) { (static_cast<Owner&>(c).*fn)(); };
    return *this;
  }
  std::vector<FieldInfo>& fields() { return fields_; }
  std::map<std::string, MethodFn>& methods() { return methods_; }

 private:
  std::vector<FieldInfo> fields_;
  std::map<std::string, MethodFn> methods_;
};

// Declares a field whose name in the files is the member's own name, so the name is written
// once: GC_FIELD(f, speed) or GC_FIELD(f, size, {0, 64}). Members whose file name differs
// (a private `size_` read as "size") use f.field("size", &T::size_) instead.
#define GC_FIELD(f, member, ...) \
  (f).field(#member, &std::remove_reference_t<decltype(f)>::Type::member __VA_OPT__(, ) __VA_ARGS__)
// The same for a named operation: GC_METHOD(f, DropAGun).
#define GC_METHOD(f, fn) (f).method(#fn, &std::remove_reference_t<decltype(f)>::Type::fn)

template <class T>
concept Reflected = requires(Fields<T>& f) {
  T::reflect(f);
};

// The field list of a record type, built once.
template <Reflected T>
const std::vector<FieldInfo>& fields_of() {
  static const std::vector<FieldInfo> list = [] {
    Fields<T> f;
    T::reflect(f);
    return f.fields();
  }();
  return list;
}

[[noreturn]] void throw_type_error(const std::string& expected, const json& got);
std::string json_kind(const json& v);

// Applies a JSON object to the reflected fields of owner; unknown names are errors.
void read_fields(void* owner, const std::vector<FieldInfo>& fields, const json& obj, FieldContext& ctx);
json write_fields(const void* owner, const std::vector<FieldInfo>& fields);

// ---- codecs for plain values -----------------------------------------------------------

template <>
struct FieldCodec<bool> {
  static void read(bool& v, const json& j, FieldContext&) {
    if (!j.is_boolean()) throw_type_error("a boolean", j);
    v = j.get<bool>();
  }
  static json write(const bool& v) { return v; }
};

// A whole number that fits T; 3.0 is accepted, 3.5 and 1e12 for an int are not.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void read(T& v, const json& j, FieldContext&) {
    if (!j.is_number()) throw_type_error("an integer", j);
    if (j.is_number_unsigned() &&
        j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
      throw LoadError("number too large for an integer field");
    if (j.is_number_integer() && !j.is_number_unsigned()) {
      long long n = j.get<long long>();
      if (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
          (n > 0 &&
           static_cast<unsigned long long>(n) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
        throw LoadError("number too large for an integer field");
      v = static_cast<T>(n);
      return;
    }
    if (j.is_number_unsigned()) {
      v = static_cast<T>(j.get<unsigned long long>());
      return;
    }
    double d = j.get<double>();
    if (d != std::floor(d)) throw_type_error("an integer", j);
    if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
          d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0))
      throw LoadError("number too large for an integer field");
    v = static_cast<T>(d);
  }
  static json write(const T& v) { return v; }
};

// A number that stays finite in T (1e300 is too large for a float).
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void read(T& v, const json& j, FieldContext&) {
    if (!j.is_number()) throw_type_error("a number", j);
    T value = static_cast<T>(j.get<double>());
    if (!std::isfinite(value)) throw LoadError("number too large");
    v = value;
  }
  static json write(const T& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void read(std::string& v, const json& j, FieldContext&) {
    if (!j.is_string()) throw_type_error("a string", j);
    v = j.get<std::string>();
  }
  static json write(const std::string& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(E& v, const json& j, FieldContext&) {
    if (j.is_number_integer()) {
      // Only the values the enumeration names; without names, the non-negative ones that fit.
      const auto* names = EnumNames<E>::names();
      long long n = j.get<long long>();
      long long limit = names ? static_cast<long long>(names->size()) : 256;
      if (n < 0 || n >= limit) throw LoadError(std::to_string(n) + " is not a value of this enumeration");
      v = static_cast<E>(n);
      return;
    }
    if (j.is_string()) {
      if (const auto* names = EnumNames<E>::names()) {
        for (size_t i = 0; i < names->size(); ++i)
          if ((*names)[i] == j.get<std::string>()) {
            v = static_cast<E>(i);
            return;
          }
        throw LoadError("unknown value \"" + j.get<std::string>() + "\"");
      }
    }
    throw_type_error("an enumeration value", j);
  }
  static json write(const E& v) {
    if (const auto* names = EnumNames<E>::names()) {
      size_t i = static_cast<size_t>(v);
      if (i < names->size()) return (*names)[i];
    }
    return static_cast<int>(v);
  }
};

template <>
struct FieldCodec<Vec2> {
  static void read(Vec2& v, const json& j, FieldContext&);
  static json write(const Vec2& v) { return json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
  static void read(Vec3& v, const json& j, FieldContext&);
  static json write(const Vec3& v) { return json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Color> {  // "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1
  static void read(Color& v, const json& j, FieldContext&);
  static json write(const Color& v) { return v.to_hex(); }
};

// Longer than any list a file needs; a field may set a tighter bound of its own.
inline constexpr size_t kMaxFieldListLength = 65536;

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(std::vector<T>& v, const json& j, FieldContext& ctx) {
    if (!j.is_array()) throw_type_error("an array", j);
    if (j.size() > kMaxFieldListLength)
      throw LoadError(std::to_string(j.size()) + " entries, more than the " + std::to_string(kMaxFieldListLength) +
                      " allowed");
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        if constexpr (std::is_same_v<T, bool>) {  // vector<bool> hands out proxies, not bool&
          bool value = false;
          FieldCodec<bool>::read(value, j[i], ctx);
          v[i] = value;
        } else {
          FieldCodec<T>::read(v[i], j[i], ctx);
        }
      } catch (const LoadError& e) {
        throw LoadError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
  static json write(const std::vector<T>& v) {
    json out = json::array();
    for (const auto& e : v) out.push_back(FieldCodec<T>::write(static_cast<const T&>(e)));
    return out;
  }
};

// A nested record with its own reflect().
template <class T>
struct FieldCodec<T, std::enable_if_t<Reflected<T> && !std::is_base_of_v<Component, T>>> {
  static void read(T& v, const json& j, FieldContext& ctx) {
    if (!j.is_object()) throw_type_error("an object", j);
    read_fields(&v, fields_of<T>(), j, ctx);
  }
  static json write(const T& v) { return write_fields(&v, fields_of<T>()); }
};

// ---- references to objects of the same file --------------------------------------------

// Resolves an "id" of the file; null for JSON null or "". Throws on an unknown id.
GameObject* resolve_object_id(const json& j, FieldContext& ctx);
json object_ref_json(const GameObject* o);

template <>
struct FieldCodec<Ref<GameObject>> {
  static void read(Ref<GameObject>& v, const json& j, FieldContext& ctx);
  static json write(const Ref<GameObject>& v) { return object_ref_json(v.get()); }
};

// A component reference names the object; the first component of the type on it is taken.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(Ref<T>& v, const json& j, FieldContext& ctx);
  static json write(const Ref<T>& v);
};

// ---- references to scenes ---------------------------------------------------------------

// A scene under assets/scenes/, by name, for a field that loads it later: it must exist when
// the file holding the field is checked, so a misspelt level fails at start-up.
struct SceneName {
  std::string name;
  SceneName() = default;
  SceneName(std::string n) : name(std::move(n)) {}
  SceneName(const char* n) : name(n) {}
  operator const std::string&() const { return name; }
};
template <>
struct FieldCodec<SceneName> {
  static void read(SceneName& v, const json& j, FieldContext& ctx);
  static json write(const SceneName& v) { return v.name; }
};

// ---- references to templates ------------------------------------------------------------

// An object template under assets/templates/, by name ("enemies/guard").
struct TemplateRef {
  std::string name;
  const Blueprint* blueprint = nullptr;
  explicit operator bool() const { return blueprint != nullptr; }
};
template <>
struct FieldCodec<TemplateRef> {
  static void read(TemplateRef& v, const json& j, FieldContext& ctx);
  static json write(const TemplateRef& v) { return v.name.empty() ? json(nullptr) : json(v.name); }
};

}  // namespace gc
