/*
 * Finds one field's stored JSON by walking from a blueprint's first root down through the
 * templates it places. The result points into the blueprint's own data, so it must not outlive it.
 */
#include "weapons/template_values.hpp"

#include "platform/core/component_registry.hpp"

namespace template_values {
namespace {

const gc::json* node_value(const gc::BlueprintNode& node, const std::string& component, const std::string& field) {
  for (const gc::BlueprintComponent& c : node.components) {
    if (!c.type || c.type->name != component) continue;
    for (const auto& [info, value] : c.values)
      if (info && info->name == field) return &value;
    break;  // only the first component of the type counts, as when the copy is built
  }
  // Also reached when the component is present but leaves the field unset, so an inner template
  // can still supply it.
  if (node.placed && !node.placed->roots.empty()) return node_value(node.placed->roots.front(), component, field);
  return nullptr;
}

}  // namespace

const gc::json* root_value(const gc::Blueprint& blueprint, const std::string& component, const std::string& field) {
  if (blueprint.roots.empty()) return nullptr;
  return node_value(blueprint.roots.front(), component, field);
}

}  // namespace template_values
