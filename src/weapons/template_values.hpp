#pragma once
// Values a template gives its root object's components, read from the template itself
// without building a copy: the weapon manager shows a weapon's name and icon from its floor
// pick-up's template while no such pick-up exists.
#include <string>

#include "platform/core/blueprint.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/world.hpp"

namespace template_values {

// The value the template's root sets on `field` of its first component of type `component`
// (the overrides of a placed template first, then the template placed); nullptr when the
// template leaves the field at the component's default.
const gc::json* root_value(const gc::Blueprint& blueprint, const std::string& component, const std::string& field);

// The same read with the field's own codec; `fallback` (the component's default) when unset.
template <class T>
T root_field(const gc::TemplateRef& ref, const std::string& component, const std::string& field, T fallback) {
  const gc::json* value = ref.blueprint ? root_value(*ref.blueprint, component, field) : nullptr;
  if (!value) return fallback;
  gc::FieldContext ctx;
  ctx.world = gc::World::current();
  gc::FieldCodec<T>::read(fallback, *value, ctx);
  return fallback;
}

}  // namespace template_values
