#pragma once
// Reading a game run's --dump: the fields of the first component of a type, wherever it is.
#include <nlohmann/json.hpp>
#include <string>

namespace test_support {

// An empty object when no object in the dump has such a component.
inline const nlohmann::json& fields_of(const nlohmann::json& dump, const std::string& type) {
  static const nlohmann::json none = nlohmann::json::object();
  for (const nlohmann::json& o : dump["objects"])
    for (const nlohmann::json& c : o["components"])
      if (c["type"] == type) return c["fields"];
  return none;
}

}  // namespace test_support
