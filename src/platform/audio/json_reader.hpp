#pragma once
// Reading the sound and music files: every value is checked, and a bad one is reported with
// the path of the field that holds it ("layers[1].envelope.attack: expected a number ...").
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/core/game_object.hpp"  // reflection.hpp needs it complete
#include "platform/core/reflection.hpp"

namespace gc::audio_json {

// Parses a whole file; a syntax error becomes a LoadError "FILE: line L, column C: REASON".
json parse_file(const std::filesystem::path& path, const std::string& shown_name);

// One JSON object being read, with the path that names it in messages.
class ObjectReader {
 public:
  ObjectReader(const json& object, std::string path);

  bool has(const char* key) const { return object_.contains(key); }
  const json& get(const char* key) const { return object_.at(key); }
  std::string path_of(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

  // A number in [low, high]; the fallback when the key is absent.
  float number(const char* key, float fallback, float low, float high) const;
  std::string text(const char* key, const std::string& fallback) const;
  bool flag(const char* key, bool fallback) const;
  // Refuses keys that are not in the list (a misspelt key is a mistake, not a default).
  void allow_only(std::initializer_list<const char*> keys) const;

  [[noreturn]] void fail(const std::string& key, const std::string& reason) const;

 private:
  const json& object_;
  std::string path_;
};

// Throws LoadError with "PATH: REASON" (the path may be empty).
[[noreturn]] void fail_at(const std::string& path, const std::string& reason);
// The object at j, or a LoadError naming the path when j is something else.
const json& expect_object(const json& j, const std::string& path);

}  // namespace gc::audio_json
