#pragma once
// Checked reading of the game's JSON asset files. Every format reads through these helpers so
// that a bad file always ends in one LoadError "FILE: WHERE: WHAT" (WHERE is a JSON path such
// as objects[3].children[0], or "(file)" for the whole file), and no input can overflow the
// stack, allocate without bound or slip a misspelt key past the reader.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace gc::json_check {

using json = nlohmann::json;

// Deeper nesting than any asset needs; checked while parsing, before anything recurses.
inline constexpr int kMaxNesting = 64;
// Larger than any asset file; a bigger one is a mistake, not something to load into memory.
inline constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

// Reads and parses a whole file. shown_name is how messages name it ("scenes/Level.json").
json parse_file(const std::filesystem::path& path, const std::string& shown_name);
// The same for text already in memory.
json parse_text(const std::string& text, const std::string& shown_name);

// "a string", "an object", ... for messages.
std::string kind_of(const json& v);
// "objects[3]" + "children" -> "objects[3].children"; an empty path gives the key alone.
std::string join(const std::string& path, const std::string& key);
std::string index(const std::string& path, size_t i);

// Throws LoadError "PATH: REASON" ("(file): REASON" for an empty path); the caller's file
// name goes in front.
[[noreturn]] void fail_at(const std::string& path, const std::string& reason);
// The value at j when it is an object (array), or a LoadError naming the path.
const json& expect_object(const json& j, const std::string& path);
const json& expect_array(const json& j, const std::string& path, size_t max_size);

// A number in [low, high] that also fits the type T it is read into: integers must be whole
// and within T's range; floats must be finite in T.
double checked_number(const json& v, const std::string& path, double low, double high);
template <class T>
T number_as(const json& v, const std::string& path, double low = std::numeric_limits<T>::lowest(),
            double high = std::numeric_limits<T>::max()) {
  double d = checked_number(v, path, low, high);
  if constexpr (std::is_integral_v<T>) {
    if (d != std::floor(d)) fail_at(path, "expected a whole number");
    // A double at the type's maximum may round above it; compare in double on both ends.
    if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
      fail_at(path, "number too large");
    if (v.is_number_integer()) return v.get<T>();
  } else {
    if (!std::isfinite(static_cast<T>(d))) fail_at(path, "number too large");
  }
  return static_cast<T>(d);
}

// One JSON object being read, with the path that names it in messages.
class ObjectReader {
 public:
  ObjectReader(const json& object, std::string path);

  bool has(const char* key) const { return object_.contains(key); }
  const json& get(const char* key) const { return object_.at(key); }
  // The value of a key that must be there.
  const json& require(const char* key) const;
  std::string path_of(const std::string& key) const { return join(path_, key); }
  const std::string& path() const { return path_; }

  // A number in [low, high]; the fallback when the key is absent.
  float number(const char* key, float fallback, float low, float high) const;
  int integer(const char* key, int fallback, int low, int high) const;
  std::string text(const char* key, const std::string& fallback) const;
  bool flag(const char* key, bool fallback) const;
  // Refuses keys that are not in the list (a misspelt key is a mistake, not a default).
  void allow_only(std::initializer_list<const char*> keys) const;

  [[noreturn]] void fail(const std::string& key, const std::string& reason) const;

 private:
  const json& object_;
  std::string path_;
};

}  // namespace gc::json_check
