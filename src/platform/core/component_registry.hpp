/*
 * Turns component classes into type records, mostly during static initialisation, and gives typed
 * code those records back. The macros define a static registrar whose constructor calls add, which
 * fills in a factory, runs the class's reflect function if it has one and passes the record to
 * insert. The GameObject and Ref templates at the end need the registry too, so a source file that
 * uses them must include this header.
 */
#pragma once
// The component registry: every component type by the name scenes use for it, with its
// factory, its reflected fields and its named operations.
//
//   GC_REGISTER_COMPONENT(Room);                 // in room.cpp; the scene name is "Room"
//   GC_REGISTER_COMPONENT_AS(gc::Camera, "Camera");
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/reflection.hpp"

namespace gc {

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  // find_field returns pointers into this vector and blueprints store them, so it must not change
  // once the record is registered.
  std::vector<FieldInfo> fields;
  std::map<std::string, MethodFn> methods;
  const FieldInfo* find_field(const std::string& field) const;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& instance();
  const ComponentType* find(const std::string& name) const;
  const ComponentType* find(std::type_index type) const;
  std::vector<std::string> names() const;

  template <class T>
  const ComponentType& add(const std::string& name) {
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->create = [] { return std::make_unique<T>(); };
    // A class without a matching static reflect still registers, with no fields and no methods.
    if constexpr (requires(Fields<T> & f) { T::reflect(f); }) {
      Fields<T> f;
      T::reflect(f);
      type->fields = std::move(f.fields());
      type->methods = std::move(f.methods());
    }
    return insert(std::type_index(typeid(T)), std::move(type));
  }

  // The type record of T; an unregistered T is registered under its C++ name on first use.
  template <class T>
  const ComponentType& of() {
    if (const ComponentType* t = find(std::type_index(typeid(T)))) return *t;
    return add<T>(typeid(T).name());
  }

 private:
  const ComponentType& insert(std::type_index key, std::unique_ptr<ComponentType> type);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::map<std::string, const ComponentType*> by_name_;
  std::map<std::type_index, const ComponentType*> by_type_;
};

template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) { ComponentRegistry::instance().add<T>(name); }
};

#define GC_CONCAT_INNER(a, b) a##b
#define GC_CONCAT(a, b) GC_CONCAT_INNER(a, b)
#define GC_REGISTER_COMPONENT_AS(Type, Name) \
  static const ::gc::ComponentRegistrar<Type> GC_CONCAT(gc_registrar_, __LINE__) { Name }
// The name is the argument exactly as written, so gc::Camera would become "gc::Camera".
#define GC_REGISTER_COMPONENT(Type) GC_REGISTER_COMPONENT_AS(Type, #Type)

// Unlike the overload that takes a name, this one never returns null for an unregistered class,
// because of() registers it first.
template <class T>
T* GameObject::add_component() {
  const ComponentType& type = ComponentRegistry::instance().of<T>();
  return static_cast<T*>(attach(std::make_unique<T>(), type));
}

template <class T>
void FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::read(Ref<T>& v, const json& j,
                                                                                 FieldContext& ctx) {
  GameObject* o = resolve_object_id(j, ctx);
  // A dry run stops before the component lookup, so a missing component is reported only by a real
  // read.
  if (ctx.dry_run || !o) {
    v = nullptr;
    return;
  }
  T* c = o->get_component<T>();
  if (!c)
    throw LoadError("object \"" + j.get<std::string>() + "\" has no " + ComponentRegistry::instance().of<T>().name);
  v = c;
}

template <class T>
json FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::write(const Ref<T>& v) {
  return object_ref_json(v ? &v->game_object() : nullptr);
}

}  // namespace gc
