#pragma once
// Blueprint: a scene or template file parsed, checked and resolved once. Instantiating it
// builds objects from the prepared nodes without reading JSON text again.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace gc {

struct ComponentType;
struct FieldInfo;

struct BlueprintComponent {
  const ComponentType* type = nullptr;
  bool enabled = true;
  // The component's fields as (field, value) pairs, resolved against its type.
  std::vector<std::pair<const FieldInfo*, nlohmann::json>> values;
};

struct BlueprintNode {
  std::string id;  // for references inside the file ("" when none)
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool keep_alive = false;
  Vec3 position{};      // local
  Vec3 rotation{};      // local Euler degrees
  Vec3 scale{1, 1, 1};  // local
  std::vector<BlueprintComponent> components;
  std::vector<BlueprintNode> children;
  // A placed template: the template's own objects are built (with their own ids), then this
  // node's name, tag, transform, active flag and component values override its root.
  const class Blueprint* placed = nullptr;
  bool has_name = false, has_tag = false, has_layer = false, has_active = false;
  bool has_position = false, has_rotation = false, has_scale = false;
  std::string path;  // object path for messages, e.g. "Room/Doors/LeftDoor"
};

class Blueprint {
 public:
  std::string file;  // path relative to the asset root, for messages
  std::string name;  // asset name
  std::vector<BlueprintNode> roots;
  std::vector<std::string> ids;  // every id the file declares
};

}  // namespace gc
