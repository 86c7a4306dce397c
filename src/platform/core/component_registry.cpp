/*
 * Keeps one record for each C++ type and finds it by scene name or by type index. Both maps hold
 * plain pointers to records that types_ owns and that nothing here removes.
 */
#include "platform/core/component_registry.hpp"

namespace gc {

const FieldInfo* ComponentType::find_field(const std::string& field) const {
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
  // Built on the first call, so registrars in other source files can use it during static
  // initialisation, whatever their order.
  static ComponentRegistry registry;
  return registry;
}

const ComponentType* ComponentRegistry::find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, type] : by_name_) out.push_back(name);
  return out;
}

const ComponentType& ComponentRegistry::insert(std::type_index key, std::unique_ptr<ComponentType> type) {
  // Registering a type twice keeps the first record (static registrars may run per binary).
  if (const ComponentType* existing = find(key)) return *existing;
  // The record lives on the heap, so this pointer survives the move and later growth of types_.
  const ComponentType* raw = type.get();
  types_.push_back(std::move(type));
  by_name_[raw->name] = raw;
  by_type_[key] = raw;
  return *raw;
}

}  // namespace gc
